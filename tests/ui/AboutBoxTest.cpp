// The about box's two texts from data/about.dat, whatever the file holds.
#include <QDir>
#include <QLabel>
#include <QTest>

#include "tests/support/NationalFile.h"
#include "tests/support/ScratchFolder.h"
#include "ui/Unit2.h"

// Qt Test runs Texts once for each row that Texts_data adds, pairing the two by the _data suffix.
class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void Texts_data() {
    const QString noVersion = QStringLiteral(u"バージョンは不明です！");
    const QString noInformation = QStringLiteral(u"データベース情報は不明です！");
    // Marks the row for which no file is written; an empty array could not, since the "empty" row
    // needs a file of zero bytes.
    const QByteArray missing = "(no file)";
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("information");
    QTest::newRow("no file") << missing << noVersion << noInformation;
    QTest::newRow("empty") << QByteArray() << noVersion << noInformation;
    QTest::newRow("only line ends") << QByteArray("\r\n\n\r\n") << noVersion << noInformation;
    QTest::newRow("one line") << QByteArray("v1") << "v1" << noInformation;
    QTest::newRow("LF") << QByteArray("v1\ninfo\n") << "v1"
                        << "info";
    QTest::newRow("CR LF, code page 932")
        << QByteArray::fromStdString(Ansi(u"版 1.0\r\n郵便番号データ\r\n")) << "版 1.0"
        << "郵便番号データ";
    // Carriage returns are dropped wherever they stand, so "v\r1" reads as "v1" and does not split
    // the line.
    QTest::newRow("carriage returns inside a line") << QByteArray("v\r1\ni\rnfo") << "v1"
                                                    << "info";
    QTest::newRow("empty lines before and between") << QByteArray("\n\r\n\nv1\n\n\ninfo") << "v1"
                                                    << "info";
    QTest::newRow("third line ignored") << QByteArray("v1\ninfo\nthird\n") << "v1"
                                        << "info";
    QTest::newRow("1A ends the text") << QByteArray("v1\x1A\ninfo\n") << "v1" << noInformation;
    // The limit counts the first line too: "v1\n" takes 3 of the 511 bytes, leaving 508 of the 600
    // x's.
    QTest::newRow("511 bytes kept") << QByteArray("v1\n") + QByteArray(600, 'x') << "v1" << QString(508, u'x');
    // The 511 line feeds use up the whole limit, so the "v1" behind them is not reached.
    QTest::newRow("nothing within 511 bytes") << QByteArray(511, '\n') + "v1\ninfo" << noVersion << noInformation;
  }

  void Texts() {
    QFETCH(QByteArray, file);
    QFETCH(QString, version);
    QFETCH(QString, information);
    ScratchFolder program;
    if (file != "(no file)") WriteBytes(program / "data/about.dat", file.toStdString());
    QString before = QDir::currentPath();
    // The box is given no path, so the current folder must be the scratch folder before the box is
    // built.
    QVERIFY(QDir::setCurrent(QString::fromStdString(program.Path())));
    TAboutBox box(nullptr);
    // Put back before the comparisons, because a failing QCOMPARE returns at once and would leave
    // later rows in the wrong folder.
    QDir::setCurrent(before);
    QCOMPARE(box.Version->text(), version);
    QCOMPARE(box.Comments->text(), information);
  }
};

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
