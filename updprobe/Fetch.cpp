#include "Fetch.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace updprobe {
namespace {

FetchResult Failure(std::u16string reason) {
  FetchResult result;
  result.reason = std::move(reason);
  return result;
}

FetchResult Of(FetchResult::Kind kind) {
  FetchResult result;
  result.kind = kind;
  return result;
}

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

FetchResult Fetch::Run(const std::string& url, const Validators& installed, const std::filesystem::path& out,
                       Progress& progress) {
  if (cancelled_) return Of(FetchResult::Kind::Cancelled);
  QNetworkProxyFactory::setUseSystemConfiguration(true);
  QNetworkAccessManager network;
  QNetworkRequest request(QUrl(QString::fromStdString(url)));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  if (!installed.etag.empty()) request.setRawHeader("If-None-Match", QByteArray::fromStdString(installed.etag));
  if (!installed.lastModified.empty())
    request.setRawHeader("If-Modified-Since", QByteArray::fromStdString(installed.lastModified));

  QFile file(QString::fromStdString(out.string()));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return Failure(u"キャッシュのフォルダーに書き込めません");

  running_ = std::make_unique<Running>();
  QNetworkReply* reply = network.get(request);
  running_->reply = reply;
  std::u16string failure;
  bool tooBig = false, timedOut = false, answered = false;

  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    timedOut = true;
    reply->abort();
  });
  watchdog.start(kAnswerMs);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, [&] {
    answered = true;
    watchdog.start(kStallMs);
  });
  QObject::connect(reply, &QNetworkReply::readyRead, [&] {
    watchdog.start(kStallMs);
    int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray data = reply->readAll();
    if (status != 200) return;
    if (file.size() + data.size() > kMostBytes) {
      tooBig = true;
      reply->abort();
      return;
    }
    if (file.write(data) != data.size()) {
      failure = u"キャッシュのフォルダーに書き込めません";
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::downloadProgress, [&](qint64 received, qint64 total) {
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200)
      progress.Downloading(received, total);
  });
  QObject::connect(reply, &QNetworkReply::finished, &running_->loop, &QEventLoop::quit);
  running_->loop.exec();
  watchdog.stop();

  FetchResult result;
  int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() == QNetworkReply::NoError && status == 200) {
    QByteArray rest = reply->readAll();
    if (file.write(rest) != rest.size() || !file.flush()) failure = u"キャッシュのフォルダーに書き込めません";
  }
  file.close();
  if (cancelled_) {
    result.kind = FetchResult::Kind::Cancelled;
  } else if (!failure.empty()) {
    result = Failure(failure);
  } else if (timedOut) {
    result =
        Failure(answered ? u"更新元からのデータが途切れました（時間切れ）" : u"更新元から応答がありません（時間切れ）");
  } else if (tooBig) {
    result = Failure(u"更新元のファイルが大きすぎます");
  } else if (status == 304) {
    result.kind = FetchResult::Kind::NotModified;
  } else if (reply->error() == QNetworkReply::NoError && status == 200) {
    result.kind = FetchResult::Kind::Fetched;
    result.validators = {reply->rawHeader("ETag").toStdString(), reply->rawHeader("Last-Modified").toStdString()};
  } else if (status == 200 && reply->error() == QNetworkReply::UnknownContentError) {
    // Qt unpacks a compressed answer (Content-Encoding) itself, and stops at its safety limit.
    result = Failure(u"更新元のデータの圧縮を解けません（大きすぎるか、壊れています）");
  } else if (status != 0) {
    result = Failure(u"更新元がエラーを返しました（HTTP " + QString::number(status).toStdU16String() + u"）");
  } else {
    result = Failure(u"更新元に接続できません：" + reply->errorString().toStdU16String());
  }
  running_.reset();
  return result;
}

}  // namespace updprobe
