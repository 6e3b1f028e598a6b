// The program's icon: rendered at every size a desktop asks for, the white postal mark on red
// at the smallest, and the picture of the about box.
#include <QLabel>
#include <QTest>
#include <algorithm>

#include "icons/KelmoraIcon.h"
#include "ui/Unit2.h"

class KelmoraIconTest : public QObject {
  Q_OBJECT

 private slots:
  void HasEverySize() {
    QList<QSize> sizes = KelmoraIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QList<QSize> expected;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) expected.append(QSize(size, size));
    QCOMPARE(sizes, expected);
  }

  // At 16 pixels the mark's edges fall on whole pixels: bars in rows 3-4 and 6-7, the stem in
  // columns 7-8 down to row 12.
  void ShowsThePostalMarkAt16Pixels_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");
    const QColor white(0xFF, 0xFF, 0xFF), red(0xD8, 0x26, 0x2E);
    QTest::newRow("upper bar") << QPoint(8, 3) << white;
    QTest::newRow("between the bars") << QPoint(8, 5) << red;
    QTest::newRow("lower bar") << QPoint(4, 7) << white;
    QTest::newRow("stem") << QPoint(7, 11) << white;
    QTest::newRow("beside the stem") << QPoint(5, 11) << red;
    QTest::newRow("corner") << QPoint(0, 0) << QColor(Qt::transparent);
  }

  void ShowsThePostalMarkAt16Pixels() {
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);
    QImage image = KelmoraIcon().pixmap(QSize(16, 16), 1.0).toImage();
    QCOMPARE(image.size(), QSize(16, 16));
    QCOMPARE(image.pixelColor(pixel).rgba(), colour.rgba());
  }

  void IsTheAboutBoxPicture() {
    TAboutBox box(nullptr);
    QImage shown = box.ProgramIcon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QImage icon = KelmoraIcon().pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown, icon);
    QCOMPARE(box.ProgramIcon->size(), QSize(32, 32));
  }
};

QTEST_MAIN(KelmoraIconTest)
#include "KelmoraIconTest.moc"
