// Cutting a list text into the items of a drop-down list.
#include <QTest>

#include "ui/ListText.h"

// Feeds the rows of Lines_data to TextLines and compares the complete list, so that a lost empty
// item fails a row just as an extra one does.
class ListTextTest : public QObject {
  Q_OBJECT

 private slots:
  void Lines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("final LF adds nothing") << "A\nB\n" << QStringList{"A", "B"};
    QTest::newRow("no final line end") << "A\nB" << QStringList{"A", "B"};
    QTest::newRow("CR, LF and CR LF") << "A\rB\nC\r\nD\r\n" << QStringList{"A", "B", "C", "D"};
    // The LF ends "A" and the CR then ends an empty line; the two make one line end only as CR LF.
    QTest::newRow("LF CR is two line ends") << "A\n\rB" << QStringList{"A", "", "B"};
    QTest::newRow("empty line before the final LF") << "A\n\n" << QStringList{"A", ""};
  }

  void Lines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(TextLines(text), lines);
  }
};

QTEST_MAIN(ListTextTest)
#include "ListTextTest.moc"
