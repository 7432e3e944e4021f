// SPDX-License-Identifier: MIT
#include "ui/LogoBox.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include <QImage>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>

#include <gtest/gtest.h>

#include "ui/MemDC.h"
#include "window/GraphicsService.h"

using namespace nvr::window;

// Gives a LogoBox the image the program itself never gives it.
class LogoBoxTestAccess {
public:
    // Checks a LogoBox attached to a label, and the MemDC helper, by drawing them onto images and
    // onto a recording paint device. Give is how the tests hand a box its image, by writing its
    // m_image member. CountedImage counts when an image's pixels are freed, Quadrants gives a
    // picture whose four colours show where it lands, and RecordingDevice counts the drawing calls
    // a render makes. The LogoBoxPaint fixture starts GraphicsService before each paint test and
    // shuts it down afterwards; one test shuts it down early to see what is painted without it.
    static void Give(LogoBox& box, QImage image) { box.m_image = std::move(image); }
};

namespace {

// An image over pixels of its own that counts how often they are released: once, when the last
// copy of the image goes.
QImage CountedImage(const QImage& image, int& released) {
    // Converting first fixes the pixel format, so the copied bytes and the bytesPerLine passed on
    // below describe the same layout.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    auto* bytes = new uchar[static_cast<std::size_t>(pixels.sizeInBytes())];
    std::memcpy(bytes, pixels.constBits(), static_cast<std::size_t>(pixels.sizeInBytes()));
    struct Owner {
        uchar* bytes;
        int* released;
    };
    // A capture-free lambda converts to the plain cleanup function QImage takes; QImage calls it
    // with the Owner once the last image sharing these bytes goes.
    const auto release = [](void* info) {
        auto* owner = static_cast<Owner*>(info);
        delete[] owner->bytes;
        ++*owner->released;
        delete owner;
    };
    return QImage(bytes, pixels.width(), pixels.height(), pixels.bytesPerLine(), pixels.format(),
                  release, new Owner{bytes, &released});
}

// 2 x 2 pixels: red, green on top; blue, yellow below.
QImage Quadrants() {
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::green);
    image.setPixelColor(0, 1, Qt::blue);
    image.setPixelColor(1, 1, Qt::yellow);
    return image;
}

// A paint device that records which drawing operations reach it.
class RecordingEngine : public QPaintEngine {
public:
    // images counts drawImage calls; other counts every other drawing call this engine overrides.
    int images = 0;
    int other = 0;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++other; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        ++images;
    }
    void drawRects(const QRect*, int) override { ++other; }
    void drawRects(const QRectF*, int) override { ++other; }
    void drawPath(const QPainterPath&) override { ++other; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++other; }
    void drawTextItem(const QPointF&, const QTextItem&) override { ++other; }
    Type type() const override { return User; }
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingEngine engine;
    QPaintEngine* paintEngine() const override { return const_cast<RecordingEngine*>(&engine); }

protected:
    // The device claims 40 x 20 pixels at 96 dpi, 32 bits deep, with a pixel ratio of 1; any
    // metric not listed reads as 0.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return 40;
        case PdmHeight:
            return 20;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        default:
            return 0;
        }
    }
};

class LogoBoxPaint : public testing::Test {
protected:
    void SetUp() override {
        // WithoutAnImageNothingIsDrawn expects only white pixels, so any of this text that got
        // drawn would make it fail.
        control.setText(QStringLiteral("XXXXXXXX")); // a static's own text, which must not show
        control.resize(40, 20);
        box.Attach(&control, 1037);
        token = GraphicsService::Startup();
    }
    void TearDown() override { GraphicsService::Shutdown(token); }

    // The control painted over a white picture, without its background.
    QImage Render() {
        QImage picture(control.size(), QImage::Format_ARGB32);
        picture.fill(Qt::white);
        // Empty render flags leave out the widget's background, so every pixel the control does
        // not paint stays white.
        control.render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
        return picture;
    }

    QLabel control;
    LogoBox box;
    GraphicsService::Token token = 0;
};

TEST(LogoBoxClass, RunTimeClassIsLogoBoxOnTheStaticTextWrapper) {
    EXPECT_STREQ(LogoBox::staticMetaObject.className(), "LogoBox");
    EXPECT_EQ(LogoBox::staticMetaObject.superClass(), &StaticCtl::staticMetaObject);
    LogoBox box;
    EXPECT_TRUE(box.inherits("nvr::window::StaticCtl"));
    EXPECT_TRUE(box.inherits("nvr::window::WindowCtl"));
}

TEST_F(LogoBoxPaint, WithoutAnImageNothingIsDrawn) {
    const QImage picture = Render();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ASSERT_EQ(picture.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
        }
    }
}

TEST_F(LogoBoxPaint, TheImageIsStretchedOverTheWholeControl) {
    // One wide size and one tall size, so the stretch has to follow each axis on its own rather
    // than keep the 2 x 2 image square.
    for (const QSize size : {QSize(40, 20), QSize(10, 30)}) {
        control.resize(size);
        LogoBoxTestAccess::Give(box, Quadrants());
        const QImage picture = Render();
        const int w = size.width();
        const int h = size.height();
        // The quarter points fall in the middle of each quadrant: at 40 x 20 they are (10, 5),
        // (30, 5), (10, 15) and (30, 15); at 10 x 30 they are (2, 7), (7, 7), (2, 22) and (7, 22).
        EXPECT_EQ(picture.pixelColor(w / 4, h / 4), QColor(Qt::red)) << w;
        EXPECT_EQ(picture.pixelColor(3 * w / 4, h / 4), QColor(Qt::green)) << w;
        EXPECT_EQ(picture.pixelColor(w / 4, 3 * h / 4), QColor(Qt::blue)) << w;
        EXPECT_EQ(picture.pixelColor(3 * w / 4, 3 * h / 4), QColor(Qt::yellow)) << w;
    }
}

TEST_F(LogoBoxPaint, ThePictureReachesTheControlInOneCopy) {
    LogoBoxTestAccess::Give(box, Quadrants());
    RecordingDevice device;
    control.render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    // Exactly one drawImage and no other call: no label text, rectangle or pixmap reaches the
    // device besides the picture.
    EXPECT_EQ(device.engine.images, 1);
    EXPECT_EQ(device.engine.other, 0);
}

TEST_F(LogoBoxPaint, WithoutTheGraphicsServiceOnlyTheBackgroundIsCopied) {
    LogoBoxTestAccess::Give(box, Quadrants());
    // With the service shut down, the test expects the palette's Window colour at two quarter
    // points where red and yellow would otherwise show.
    GraphicsService::Shutdown(token);
    const QImage picture = Render();
    const QColor background = control.palette().color(QPalette::Window);
    EXPECT_EQ(picture.pixelColor(10, 5), background);
    EXPECT_EQ(picture.pixelColor(30, 15), background);
}

TEST(LogoBoxLifetime, DeletesItsImageOnceAndNothingWithoutOne) {
    int destroyed = 0;
    { LogoBox empty; }
    {
        LogoBox box;
        // Give moves the counted image in, so the box holds its only copy, and the release can
        // happen only when the box goes.
        LogoBoxTestAccess::Give(box, CountedImage(Quadrants(), destroyed));
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

// ---- MemDC -------------------------------------------------------------------------------------

TEST(MemDC, WithoutATargetItIsInert) {
    MemDC none(nullptr, QRect(0, 0, 10, 10));
    EXPECT_EQ(none.Painter(), nullptr);
    EXPECT_FALSE(none.IsOffScreen());

    QPainter notPainting; // a painter with no device
    {
        // A painter that is not active counts as no target, and the MemDC must leave it inactive.
        MemDC idle(&notPainting, QRect(0, 0, 10, 10));
        EXPECT_EQ(idle.Painter(), nullptr);
    }
    EXPECT_FALSE(notPainting.isActive());
}

TEST(MemDC, DrawingLandsOnTheTargetOnlyWhenItGoes) {
    QImage target(30, 30, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    painter.setBackground(Qt::black);
    {
        // With default options, drawing goes to an off-screen buffer for the area from (10, 10) to
        // (19, 19), in the target's coordinates.
        MemDC memory(&painter, QRect(10, 10, 10, 10));
        ASSERT_NE(memory.Painter(), nullptr);
        EXPECT_TRUE(memory.IsOffScreen());
        memory.Painter()->fillRect(QRect(12, 12, 2, 2), Qt::red); // target coordinates
        EXPECT_EQ(target.pixelColor(12, 12), QColor(Qt::white));  // not yet
    }
    painter.end();
    EXPECT_EQ(target.pixelColor(12, 12), QColor(Qt::red));
    // Pixel (15, 15) lies inside the area but was never drawn, so clearing gives it the painter's
    // background, black.
    EXPECT_EQ(target.pixelColor(15, 15), QColor(Qt::black)); // cleared to the background
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::white));   // outside the area
}

TEST(MemDC, OptionsChooseOffScreenDrawingAndClearing) {
    QImage target(20, 20, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    painter.setBackground(Qt::black);
    {
        MemDC noClear(&painter, QRect(0, 0, 10, 10), MemDC::OffScreen);
        EXPECT_TRUE(noClear.IsOffScreen());
    }
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::white)); // nothing drawn, nothing cleared
    {
        // Options 0 draw straight through the target's own painter.
        MemDC direct(&painter, QRect(0, 0, 10, 10), 0);
        EXPECT_FALSE(direct.IsOffScreen());
        EXPECT_EQ(direct.Painter(), &painter);
    }
    painter.end();
}

TEST(MemDC, OneBlockCopyAtTheEnd) {
    RecordingDevice device;
    QPainter painter(&device);
    {
        MemDC memory(&painter, QRect(0, 0, 40, 20));
        for (int i = 0; i < 5; ++i) {
            memory.Painter()->drawRect(QRect(i, i, 10, 5));
        }
        EXPECT_EQ(device.engine.images + device.engine.other, 0);
    }
    // On destruction the buffer arrives as a single drawImage call, and none of the five
    // rectangles is replayed.
    EXPECT_EQ(device.engine.images, 1);
    EXPECT_EQ(device.engine.other, 0);
}

} // namespace
