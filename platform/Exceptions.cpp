/*
 * Builds the texts of the error classes: each derived constructor assembles its whole message, and
 * the base class stores it with a UTF-8 copy. The file errors share FileMessage, which puts the
 * path first and SystemErrorText's reason last.
 */
#include "Exceptions.h"

#include <cerrno>
#include <cstring>

#include "FileSystem.h"
#include "Utf8.h"

namespace platform {
namespace {

// Digits and the minus sign are ASCII, so widening each char gives valid UTF-16.
std::u16string Number(int value) {
  std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string FileMessage(const std::filesystem::path& path, std::u16string_view what, int errnum) {
  return u"ファイル \"" + PathText(path) + u"\" " + std::u16string(what) + SystemErrorText(errnum);
}

}  // namespace

// The member order matters: message_ is declared before utf8_, so it already holds the text when
// utf8_ is converted from it.
Exception::Exception(std::u16string message) : message_(std::move(message)), utf8_(UnicodeToUtf8(message_)) {}

EFOpenError::EFOpenError(const std::filesystem::path& path, int errnum)
    : Exception(FileMessage(path, u"を開けません。", errnum)) {}

EFCreateError::EFCreateError(const std::filesystem::path& path, int errnum)
    : Exception(FileMessage(path, u"を作成できません。", errnum)) {}

EWriteError::EWriteError(const std::filesystem::path& path, int errnum)
    : Exception(FileMessage(path, u"に書き込めません。", errnum)) {}

// Index 5 in a list of 3 reports 5 and the range 0 to 2; an empty list gets its own sentence,
// since count - 1 would be -1.
EStringListError::EStringListError(int index, int count)
    : Exception(u"リストのインデックスが範囲を超えています (" + Number(index) + u")。" +
                (count == 0 ? u"リストは空です。" : u"有効な範囲は 0 ～ " + Number(count - 1) + u" です。")) {}

std::u16string SystemErrorText(int errnum) {
  switch (errnum) {
    case ENOENT:
      return u"指定されたファイルが見つかりません。";
    case ENOTDIR:
      return u"指定されたパスが見つかりません。";
    case EACCES:
    case EPERM:
      return u"アクセスが拒否されました。";
    case EROFS:
      return u"メディアは書き込み禁止になっています。";
    case EISDIR:
      return u"指定されたパスはフォルダーです。";
    case ENOSPC:
      return u"ディスクに十分な空き領域がありません。";
    case EFBIG:
      return u"ファイルが大きすぎます。";
    case EINVAL:
      return u"ファイル名、ディレクトリ名、またはボリューム ラベルの構文が間違っています。";
    case ENAMETOOLONG:
      return u"ファイル名が長すぎます。";
    case ELOOP:
      return u"シンボリック リンクの階層が深すぎます。";
    case EMFILE:
    case ENFILE:
      return u"開いているファイルが多すぎます。";
    case EIO:
      return u"I/O デバイス エラーが発生しました。";
    // The file layer's own numbers need cases here, since the system has no text for them.
    case kNotARegularFile:
      return u"指定されたパスは通常のファイルではありません (FIFO、デバイスなど)。";
    case kLinkNotFollowed:
      return u"指定されたパスはシンボリック リンクです。リンクを通しては書き込みません。";
    default:
      return Utf8ToUnicode(std::strerror(errnum));
  }
}

}  // namespace platform
