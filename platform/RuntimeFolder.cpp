#include "RuntimeFolder.h"

#include "FileSystem.h"
#include "ProgramNames.h"

namespace platform {

std::u16string DistrustText(const std::filesystem::path& path, EntryCheck check) {
  const char16_t* what = nullptr;
  switch (check) {
    case EntryCheck::Own:
      return {};
    case EntryCheck::Missing:
      what = u"見つかりません。";
      break;
    case EntryCheck::Link:
      what = u"シンボリック リンクです。";
      break;
    case EntryCheck::NotAFolder:
      what = u"フォルダーではありません。";
      break;
    case EntryCheck::NotAFile:
      what = u"通常のファイルではありません。";
      break;
    case EntryCheck::OtherOwner:
      what = u"ほかのユーザーが所有しています。";
      break;
    case EntryCheck::OpenToOthers:
      what = u"ほかのユーザーもアクセスできます。";
      break;
    case EntryCheck::Unreachable:
      what = u"状態を調べられません。";
      break;
  }
  return u"\"" + PathText(path) + u"\" は" + what;
}

std::filesystem::path HandshakeFolderPath() {
  std::filesystem::path folder = PrivateRuntimeFolder().path;
  return folder.empty() ? folder : folder / kHandshakeFolderName;
}

}  // namespace platform
