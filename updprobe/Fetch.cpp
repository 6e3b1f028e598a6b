#include "Fetch.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <cerrno>

#include "SourceRefusal.h"
#include "platform/FileSystem.h"

namespace updprobe {
namespace {

platform::Failure FailedFetch(std::u16string reason) { return platform::Failure{std::move(reason)}; }

std::u16string Number(qint64 value) { return QString::number(value).toStdU16String(); }

std::u16string Bytes(qint64 count) { return Number(count) + u" バイト"; }

// A redirect's target as the outcome shows it: encoded, so that it stays on one line, without
// user information, and short.
std::u16string Shown(const QUrl& target) {
  QString text = target.toString(QUrl::FullyEncoded | QUrl::RemoveUserInfo);
  if (text.size() > 200) text = text.left(200) + QStringLiteral("…");
  return text.toStdU16String();
}

// Why the download could not be written, the cause named: a full disk above all.
std::u16string CacheWriteFailure(const QFile& file) {
  return u"キャッシュのフォルダーに書き込めません：" + file.errorString().toStdU16String();
}

// The answers that send the client on to their Location.
bool IsRedirect(int code) { return code == 301 || code == 302 || code == 303 || code == 307 || code == 308; }

}  // namespace

struct Fetch::Running {
  QEventLoop loop;
  QNetworkReply* reply = nullptr;
};

Fetch::Fetch() = default;
Fetch::~Fetch() = default;

void Fetch::Cancel() {
  cancelled_ = true;
  if (running_ && running_->reply) running_->reply->abort();
}

platform::Result<Fetched> Fetch::Run(const std::string& url, const Validators& installed,
                                     const std::filesystem::path& out, Progress& progress) {
  if (cancelled_) return platform::Failure{ECANCELED};
  QNetworkProxyFactory::setUseSystemConfiguration(true);
  QNetworkAccessManager network;
  QFile file(QString::fromStdU16String(platform::PathText(out)));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return FailedFetch(u"キャッシュのフォルダーに書き込めません");

  running_ = std::make_unique<Running>();
  QNetworkReply* reply = nullptr;
  std::u16string failure;
  bool tooBig = false, timedOut = false, answered = false, tooSlow = false, tooLong = false, errorAnswer = false;
  QUrl redirect;  // where the answer of this hop points
  auto fail = [&](bool& cause) {
    cause = true;
    reply->abort();
  };
  auto status = [&] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };

  // The time limits run across every hop: the answer must come within kAnswerMs of the first
  // request, the body within kDownloadMs.
  QTimer watchdog, overall, rate;
  QElapsedTimer sinceAnswer;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] { fail(timedOut); });
  watchdog.start(kAnswerMs);
  overall.setSingleShot(true);
  QObject::connect(&overall, &QTimer::timeout, [&] { fail(tooLong); });
  overall.start(kDownloadMs);
  QObject::connect(&rate, &QTimer::timeout, [&] {
    if (sinceAnswer.elapsed() >= kRateGraceMs && file.size() < kLeastBytesPerSecond * sinceAnswer.elapsed() / 1000)
      fail(tooSlow);
  });

  // Redirects are followed here, not by Qt, so that each target meets the source rule first.
  QUrl target(QString::fromStdString(url));
  for (int redirects = 0;; ++redirects) {
    QNetworkRequest request(target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!installed.etag.empty()) request.setRawHeader("If-None-Match", QByteArray::fromStdString(installed.etag));
    if (!installed.lastModified.empty())
      request.setRawHeader("If-Modified-Since", QByteArray::fromStdString(installed.lastModified));
    if (reply) {
      reply->disconnect();  // its handlers now stand for the next hop
      reply->deleteLater();
    }
    reply = network.get(request);
    running_->reply = reply;
    redirect.clear();
    QObject::connect(reply, &QNetworkReply::metaDataChanged, [&] {
      int code = status();
      if (IsRedirect(code) && reply->hasRawHeader("Location")) {
        redirect = reply->url().resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
        reply->abort();  // its body is of no use
        return;
      }
      // An error answer ends the check at once: its body is of no use, however slowly it comes.
      if (code != 200 && code != 304) return fail(errorAnswer);
      answered = true;
      watchdog.start(kStallMs);
      sinceAnswer.start();
      rate.start(1000);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, [&] {
      watchdog.start(kStallMs);
      QByteArray data = reply->readAll();
      if (status() != 200) return;
      if (file.size() + data.size() > kMostBytes) return fail(tooBig);
      if (file.write(data) != data.size()) {
        failure = CacheWriteFailure(file);
        reply->abort();
      }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, [&](qint64 received, qint64 total) {
      if (status() == 200) progress.Downloading(received, total);
    });
    QObject::connect(reply, &QNetworkReply::finished, &running_->loop, &QEventLoop::quit);
    running_->loop.exec();
    if (redirect.isEmpty() || cancelled_ || timedOut || tooLong) break;
    if (std::u16string refusal = SourceRefusal(redirect.toString(QUrl::FullyEncoded).toStdString()); !refusal.empty()) {
      failure = u"更新元からの転送を拒否しました（" + Shown(redirect) + u"）：" + refusal;
      break;
    }
    if (redirects == kMostRedirects) {
      failure = u"更新元からの転送が多すぎます（" + Number(kMostRedirects) + u"回まで）";
      break;
    }
    target = redirect;
  }
  watchdog.stop();
  overall.stop();
  rate.stop();

  platform::Result<Fetched> result = platform::Failure{ECANCELED};
  int code = status();
  bool whole = reply->error() == QNetworkReply::NoError && code == 200;
  if (whole) {
    QByteArray rest = reply->readAll();
    if (file.write(rest) != rest.size() || !file.flush()) failure = CacheWriteFailure(file);
  }
  std::int64_t received = file.size();
  file.close();
  if (failure.empty() && file.error() != QFileDevice::NoError) failure = CacheWriteFailure(file);
  QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
  // A compressed answer's length counts the bytes sent, not the unpacked bytes received.
  bool compressed = reply->hasRawHeader("Content-Encoding");
  if (cancelled_) {
    result = platform::Failure{ECANCELED};
  } else if (!failure.empty()) {
    result = FailedFetch(failure);
  } else if (timedOut) {
    result = FailedFetch(answered ? u"更新元からのデータが途切れました（時間切れ）"
                                  : u"更新元から応答がありません（時間切れ）");
  } else if (tooSlow) {
    result = FailedFetch(u"更新元からのデータが遅すぎます（" + Number(sinceAnswer.elapsed() / 1000) + u"秒で" +
                         Bytes(received) + u"、時間切れ）");
  } else if (tooLong) {
    result =
        FailedFetch(u"更新元からのデータが" + Number(kDownloadMs / 60000) + u"分以内に届きませんでした（時間切れ）");
  } else if (tooBig) {
    result = FailedFetch(u"更新元のファイルが大きすぎます");
  } else if (code == 304) {
    result = Fetched{true, {}};
  } else if (code == 200 && reply->error() == QNetworkReply::UnknownContentError) {
    // Qt unpacks a compressed answer (Content-Encoding) itself, and stops at its safety limit.
    result = FailedFetch(u"更新元のデータの圧縮を解けません（大きすぎるか、壊れています）");
  } else if (code == 200 && (!whole || (!compressed && length.isValid() && length.toLongLong() != received))) {
    std::u16string of = length.isValid() ? u" / " + Bytes(length.toLongLong()) : u"";
    result = FailedFetch(u"更新元からのデータが途中で切れました（" + Bytes(received) + of + u"を受信）");
  } else if (whole) {
    result = Fetched{false, {reply->rawHeader("ETag").toStdString(), reply->rawHeader("Last-Modified").toStdString()}};
  } else if (code != 0) {
    result = FailedFetch(u"更新元がエラーを返しました（HTTP " + Number(code) + u"）");
  } else {
    result = FailedFetch(u"更新元に接続できません：" + reply->errorString().toStdU16String());
  }
  running_.reset();
  return result;
}

}  // namespace updprobe
