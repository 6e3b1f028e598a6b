// Faults found by the fault tests and the fuzz targets, each kept as the case that showed it.
#include "ReliabilityFixture.h"

namespace {

using RegressionTest = ReliabilityTest;

// A matching row cut short after its city used to leave prefecture + city in the result as a
// line of its own before the report: only whole lines may come back.
TEST_F(RegressionTest, FindAddressesRowWithoutTownAreaAddsNoPartLine) {
  Split({{u"0100001", u"A", u"a", u"t"}, {u"0100001", u"A", u"a", u"u"}});
  WriteBytes(PrefectureFile("A"), "0100001,a,t\r\n0100001,b\r\n");
  EXPECT_EQ(store->FindAddresses("0100001"), "Aat");
  EXPECT_EQ(Reports(),
            "EStringListError | リストのインデックスが範囲を超えています (2)。有効な範囲は 0 ～ 1 です。\n"
            "quit requested 1\n");
}

}  // namespace
