// Asking whether the keyword index is ready never waits for it, and says so once it is.
#include <future>

#include "StoreFixture.h"
#include "tests/support/Eventually.h"

namespace {

// Holds the index build back with a promise, so that the state between asking for the index and
// having it can be observed reliably.
class KeywordReadyTest : public StoreTest {};

TEST_F(KeywordReadyTest, ReadyIsAskedWithoutWaitingAndTurnsTrueOnceBuilt) {
  Split({{u"1000013", u"東京都", u"千代田区", u"霞が関"}});
  EXPECT_FALSE(store->KeywordSearchReady()) << "nothing is built before it is asked for";

  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // The real maker is copied out before being replaced; the wrapper calls this copy, not itself.
  auto make = store->MakeKeywordIndex;
  store->MakeKeywordIndex = [make, released](const platform::LineList& national, const platform::LineList& business) {
    released.wait();
    return make(national, business);
  };
  store->PrepareKeywordSearch();
  EXPECT_FALSE(store->KeywordSearchReady()) << "the build is held back";
  release.set_value();
  // Polled, because the build finishes some time after the release.
  EXPECT_TRUE(Eventually([&] { return store->KeywordSearchReady(); }));
  EXPECT_EQ(store->FindKeywords(Ansi(u"霞が関"), 10).total, 1u);
  EXPECT_TRUE(store->KeywordSearchReady());
  ExpectNoReport();
}

}  // namespace
