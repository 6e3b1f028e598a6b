// Message boxes and quit requests that print nothing while the benchmarks run, but are
// counted: a store that reports a failure is not doing the work being measured.
#pragma once

// Installs the silent services for the rest of the program.
void InstallSilentServices();

// Message boxes shown since the start.
int ReportsShown();
