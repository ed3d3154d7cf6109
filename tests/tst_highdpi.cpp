#include "support/formfixture.h"
#include "support/pixels.h"

#include <QTest>

#include <cmath>

// At a display scale of 1.25, 1.5 or 2 (QT_SCALE_FACTOR, as CTest sets it) the window is that many
// times its size, every control in proportion, and its texts drawn at the screen's resolution.
class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void windowScalesAsAWhole();
    void textIsDrawnAtTheScreensResolution();
};

namespace {

double scale()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
}

QPoint device(QPoint logical)
{
    return QPoint(static_cast<int>(logical.x() * scale()), static_cast<int>(logical.y() * scale()));
}

} // namespace

void TestHighDpi::windowScalesAsAWhole()
{
    QVERIFY2(scale() > 1, "run with QT_SCALE_FACTOR set above 1");
    ShownFormFixture f;
    QVERIFY(f.isUp());
    QCOMPARE(f.form.devicePixelRatioF(), scale());
    // Logical geometry is that of scale 1; Qt multiplies it out.
    QCOMPARE(f.form.size(), QSize(673, 424));
    QCOMPARE(f.c.letterCell(1).geometry(), QRect(33, 24, 25, 25));

    const QPixmap pixmap = f.form.grab();
    QCOMPARE(pixmap.devicePixelRatio(), scale());
    const QImage window = pixmap.toImage();
    QCOMPARE(window.size(), QSize(qRound(673 * scale()), qRound(424 * scale())));

    // Colours at the scaled places of the controls.
    QCOMPARE(window.pixelColor(device(QPoint(2, 420))), QColor(0xC0, 0xC0, 0xFF));
    QCOMPARE(window.pixelColor(device(QPoint(66, 2))), QColor(0xFF, 0xC0, 0x80));
    QCOMPARE(window.pixelColor(device(QPoint(25, 73))), QColor(0xFF, 0x80, 0x00));
    for (std::int16_t i = 0; i < PaletteButtons; ++i) {
        ColorButton &button = f.c.paletteButton(i);
        const QPoint centre = button.mapTo(&f.form, button.rect().center());
        QCOMPARE(window.pixelColor(device(centre)), toScreenColor(button.backColor(), QPalette()));
    }
}

void TestHighDpi::textIsDrawnAtTheScreensResolution()
{
    FormFixture f;
    // A letter drawn for the screen has as many fully inked pixels as its scaled area holds,
    // not a scale-1 glyph blown up: compare the dark pixels of "W" with those at scale 1.
    const QImage cell = f.c.letterCell(22).grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(cell.size(), QSize(qRound(25 * scale()), qRound(25 * scale())));
    int dark = 0;
    int partial = 0;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const int lightness = cell.pixelColor(x, y).lightness();
            dark += lightness < 60 ? 1 : 0;
            partial += lightness >= 60 && lightness < 180 ? 1 : 0;
        }
    }
    // Upscaling blurs every edge into grey; a crisp glyph keeps most of its ink solid.
    QVERIFY2(dark > partial,
             qPrintable(QStringLiteral("%1 solid, %2 grey").arg(dark).arg(partial)));
    QVERIFY(dark > 30 * scale() * scale());
}

QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
