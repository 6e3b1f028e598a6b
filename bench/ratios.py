"""Runs store_bench and sets its figures against their targets:
python3 bench/ratios.py build/bench/store_bench [--repetitions N]

Every figure is the median of N repetitions (the peak resident size: the largest). Prints a
table and exits with 1 when a target is missed. Timed figures mean something only on an idle
machine, so this is run by hand, never as a test. It takes a few minutes.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

CODES = ["0600001", "1000005", "9071801"]
SECONDS_PER_UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def run_benchmarks(store_bench, repetitions):
    output = subprocess.run(
        [store_bench, "--benchmark_format=json", f"--benchmark_repetitions={repetitions}",
         "--benchmark_report_aggregates_only=true"],
        check=True, stdout=subprocess.PIPE).stdout
    return json.loads(output)["benchmarks"]


def figures(benchmarks):
    """Per benchmark: its median real time in seconds, its largest peak_rss_MB and the median of
    its other counters (times in milliseconds, page faults and context switches per run), if any."""
    runs = {}
    for entry in benchmarks:
        if entry.get("error_occurred"):
            sys.exit(f"{entry['run_name']}: {entry.get('error_message')}")
        name = entry["run_name"].removesuffix("/real_time").removesuffix("/manual_time")
        runs.setdefault(name, []).append(entry)
    times, peaks, counters = {}, {}, {}
    for name, entries in runs.items():
        def pick(aggregate):  # without repetitions there are no aggregates, only the run
            chosen = [e for e in entries if e.get("aggregate_name") == aggregate]
            return chosen or [e for e in entries if e.get("run_type") == "iteration"]

        times[name] = statistics.median(
            e["real_time"] * SECONDS_PER_UNIT[e["time_unit"]] for e in pick("median"))
        if "peak_rss_MB" in entries[0]:
            peaks[name] = max(e["peak_rss_MB"] for e in pick("max"))
        for counter in ("median_ms", "p99_ms", "page_faults", "context_switches"):
            if counter in entries[0]:
                counters[f"{name}/{counter}"] = statistics.median(e[counter] for e in pick("median"))
    return times, peaks, counters


def checks(times, peaks, counters):
    """(what, figure, against, ratio, target, met) for every target."""
    rows = []

    def at_most(what, name, floors, limit):
        floor = sum(times[f] for f in floors)
        ratio = times[name] / floor
        rows.append((what, times[name], floor, ratio, f"<= {limit}", ratio <= limit))

    def at_least(what, slower, faster, limit):
        ratio = times[slower] / times[faster]
        rows.append((what, times[slower], times[faster], ratio, f">= {limit}", ratio >= limit))

    at_most("split / floor", "StoreSplit", ["FloorReadNationalFile", "FloorWritePrefectureFiles"], 4)
    at_most("ListCities / raw read", "ListCities", ["FloorReadListCitiesFile"], 3)
    at_most("ListTownAreas / raw read", "ListTownAreas", ["FloorReadCityRunFile"], 3)
    at_most("FindPostalCode / raw read", "FindPostalCode", ["FloorReadCityRunFile"], 3)
    for code in CODES:
        at_most(f"FindAddresses {code} / raw reads", f"FindAddresses/{code}",
                [f"FloorReadFindAddressesFiles/{code}"], 3)
    at_least("python split / kelmora-query", "PythonSplit", "KelmoraQuerySplit", 4)
    at_most("kelmora-query split / I/O floor", "KelmoraQuerySplit", ["SplitFloor"], 1.2)
    for code in CODES:
        at_least(f"python lookup {code} / C++", f"PythonLookup/{code}", f"FindAddresses/{code}", 5)
    peak = peaks["KelmoraQuerySplit"]
    rows.append(("kelmora-query peak RSS (MB)", None, None, peak, "<= 64", peak <= 64))
    for counter, limit in (("median_ms", 0.1), ("p99_ms", 1)):  # CPU time per query
        figure = counters[f"KeywordSearch/{counter}"]
        rows.append((f"keyword search {counter} (CPU)", figure / 1e3, counters[f"PythonKeywordScan/{counter}"] / 1e3,
                     figure, f"<= {limit}", figure <= limit))
    at_least("python scan / keyword search", "PythonKeywordScan", "KeywordSearch", 20)
    growth = peaks["KelmoraQueryFind"] - peak
    rows.append(("index peak RSS growth (MB)", None, None, growth, "<= 40", growth <= 40))
    at_least("python / reader, one thread", "PythonAddressMatch", "AddressToCode", 4)
    at_least("python / list conversion, threads", "PythonAddressMatch", "AddressListToCode", 4)
    at_least("python matcher / code to address", "PythonAddressMatch", "CodeToAddress", 4)
    growth = peaks["KelmoraQueryMatch"] - peak
    rows.append(("reader peak RSS growth (MB)", None, None, growth, "<= 60", growth <= 60))
    return rows


def rule_costs(times):
    """(what, figure, against, ratio): the two rules that touch every byte, alone, against the
    floors of the split and of ListCities. No target: they show how much of each ratio the rules
    take before the store reads, writes or builds anything."""
    split_floor = times["FloorReadNationalFile"] + times["FloorWritePrefectureFiles"]
    read_floor = times["FloorReadListCitiesFile"]
    rows = []
    for name, floor in (("CanonicalCheck/NationalFile", split_floor), ("CommaSplit/NationalFile", split_floor),
                        ("CanonicalCheck/ListCitiesFile", read_floor), ("CommaSplit/ListCitiesFile", read_floor)):
        rows.append((name, times[name], floor, times[name] / floor))
    return rows


def milliseconds(seconds):
    return "" if seconds is None else f"{seconds * 1e3:10.3f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("store_bench")
    parser.add_argument("--repetitions", type=int, default=5)
    args = parser.parse_args()

    print(f"load average before the run: {os.getloadavg()[0]:.2f}")
    times, peaks, counters = figures(run_benchmarks(args.store_bench, args.repetitions))
    rows = checks(times, peaks, counters)
    print(f"{'':34} {'figure ms':>10} {'vs ms':>10} {'ratio':>8}  target")
    for what, figure, against, ratio, target, met in rows:
        print(f"{what:34} {milliseconds(figure):>10} {milliseconds(against):>10} {ratio:8.2f}  {target:6}"
              f"  {'ok' if met else 'MISSED'}")
    print(f"\nthe rules alone, against the same floors (no target):")
    for what, figure, against, ratio in rule_costs(times):
        print(f"{what:34} {milliseconds(figure):>10} {milliseconds(against):>10} {ratio:8.2f}")
    print("kelmora-query split beside its I/O floor, per run:")
    for counter in ("page_faults", "context_switches"):
        split, floor = counters[f"KelmoraQuerySplit/{counter}"], counters[f"SplitFloor/{counter}"]
        print(f"  {counter:32} {split:10.0f} {floor:10.0f} {split / floor:8.2f}")
    print(f"peak RSS: kelmora-query {peaks['KelmoraQuerySplit']:.1f} MB, with the keyword index "
          f"{peaks['KelmoraQueryFind']:.1f} MB, python split {peaks['PythonSplit']:.1f} MB")
    print(f"keyword index build (in the background): {times['KeywordIndexBuild'] * 1e3:.1f} ms")
    print(f"address reader build: {times['AddressReaderBuild'] * 1e3:.1f} ms; 100,000 rows: address to code "
          f"{times['AddressToCode'] * 1e3:.0f} ms (the reader alone, one thread), "
          f"{times['AddressListToCode'] * 1e3:.0f} ms (the list conversion, whole job, on worker threads), "
          f"code to address {times['CodeToAddress'] * 1e3:.0f} ms")
    missed = sum(1 for row in rows if not row[-1])
    print("all targets met" if not missed else f"{missed} target(s) missed")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
