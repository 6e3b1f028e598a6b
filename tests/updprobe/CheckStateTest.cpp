// The checker's memory between runs: a state file written before the business file had its own
// entries still reads, with nothing known of the business file, and each file's entries come back
// as they were written.
#include <gtest/gtest.h>

#include "tests/support/ScratchFolder.h"
#include "updprobe/start/CheckState.h"

namespace {

TEST(CheckState, AnEarlierStateFileReadsAndBothFilesComeBackAsWritten) {
  ScratchFolder scratch;
  WriteBytes(scratch / "updprobe.state",
             "url=https://example.org/ken_all.zip\nchecked=1796050800\netag=\"n1\"\n"
             "last_modified=Tue, 01 Dec 2026 00:00:00 GMT\nready=1\nready_etag=\"n2\"\nready_last_modified=\n"
             "outcome=2026年12月版があります（次の起動で更新します）\n");
  updprobe::CheckState state = updprobe::LoadCheckState(scratch / "updprobe.state");
  EXPECT_EQ(state.checked, 1796050800);
  EXPECT_EQ(state.national.url, "https://example.org/ken_all.zip");
  EXPECT_EQ(state.national.etag, "\"n1\"");
  EXPECT_EQ(state.national.lastModified, "Tue, 01 Dec 2026 00:00:00 GMT");
  EXPECT_TRUE(state.national.ready);
  EXPECT_EQ(state.national.readyEtag, "\"n2\"");
  EXPECT_EQ(state.national.outcome, "2026年12月版があります（次の起動で更新します）");
  EXPECT_EQ(state.business.url, "");
  EXPECT_FALSE(state.business.ready);
  EXPECT_EQ(state.business.outcome, "");

  state.business = {
      "https://example.org/jigyosyo.zip", "\"b1\"", "", "/opt/郵便 kelmora", true, "\"b2\"", "", "new\nline"};
  updprobe::SaveCheckState(scratch / "updprobe.state", state);
  updprobe::CheckState again = updprobe::LoadCheckState(scratch / "updprobe.state");
  EXPECT_EQ(again.national.etag, "\"n1\"");
  EXPECT_EQ(again.national.outcome, state.national.outcome);
  EXPECT_EQ(again.business.url, "https://example.org/jigyosyo.zip");
  EXPECT_EQ(again.business.etag, "\"b1\"");
  EXPECT_EQ(again.business.program, "/opt/郵便 kelmora");
  EXPECT_TRUE(again.business.ready);
  EXPECT_EQ(again.business.readyEtag, "\"b2\"");
  EXPECT_EQ(again.business.outcome, "new line") << "a line end cannot forge an entry";
}

}  // namespace
