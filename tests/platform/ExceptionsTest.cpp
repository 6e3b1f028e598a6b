// The contract of Exceptions.h, for both back ends: each error class names itself and its file
// or index, and the causes read the same on both systems.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "tests/support/ScratchFolder.h"

namespace {

TEST(Exceptions, EachClassNamesItselfAndWhatFailed) {
  const std::filesystem::path file = Utf8Path("データ/北海道.dat");
  const std::u16string shown = u"\"" + platform::PathText(file) + u"\"";
  platform::EFOpenError open(file, ENOENT);
  EXPECT_EQ(open.ClassName(), u"EFOpenError");
  EXPECT_EQ(open.Message(), u"ファイル " + shown + u" を開けません。指定されたファイルが見つかりません。");
  platform::EFCreateError create(file, platform::kLinkNotFollowed);
  EXPECT_EQ(create.ClassName(), u"EFCreateError");
  EXPECT_EQ(create.Message(),
            u"ファイル " + shown +
                u" を作成できません。指定されたパスはシンボリック リンクです。リンクを通しては書き込みません。");
  platform::EWriteError write(file, ENOSPC);
  EXPECT_EQ(write.ClassName(), u"EWriteError");
  EXPECT_EQ(write.Message(), u"ファイル " + shown + u" に書き込めません。ディスクに十分な空き領域がありません。");
  EXPECT_EQ(platform::EStringListError(3, 0).Message(),
            u"リストのインデックスが範囲を超えています (3)。リストは空です。");
  EXPECT_EQ(platform::EStringListError(-1, 2).Message(),
            u"リストのインデックスが範囲を超えています (-1)。有効な範囲は 0 ～ 1 です。");
  EXPECT_EQ(std::string(write.what()).find("ファイル"), 0u) << "what() is the message in UTF-8";
}

// The file layer's own numbers and the errors a file operation meets read the same everywhere.
TEST(Exceptions, TheCausesReadTheSameOnEverySystem) {
  EXPECT_EQ(platform::SystemErrorText(platform::kNotARegularFile),
            u"指定されたパスは通常のファイルではありません (FIFO、デバイスなど)。");
  EXPECT_EQ(platform::SystemErrorText(EACCES), u"アクセスが拒否されました。");
  EXPECT_EQ(platform::SystemErrorText(EISDIR), u"指定されたパスはフォルダーです。");
  EXPECT_EQ(platform::SystemErrorText(ENAMETOOLONG), u"ファイル名が長すぎます。");
}

}  // namespace
