// SPDX-License-Identifier: MIT
// How long the calculator's drop-down lists take to open on a real X display, against plain
// QComboBoxes with the same entries and place in a plain QDialog of the same program:
//   nvr-dropdown-bench [ROUNDS]     (default 15; run under X, e.g. by tools/measure-startup.sh)
// Each of the calculator's shown lists is opened by a mouse press, once for the first time and
// then ROUNDS times more, each time right next to its plain twin, the two taking turns at going
// first. An opening lasts until the list's popup has been painted and the X server has done
// everything asked of it so far. Prints the medians and the median of the paired ratios.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QTest>

#include "bench/FirstPaint.h"
#include "res/Resources.h"
#include "ui/CRPCDlg.h"
#include "window/GraphicsService.h"

namespace {

// Notes the painting of any popup window.
class PopupPaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const auto* widget = qobject_cast<QWidget*>(watched);
            if (widget != nullptr && widget->window()->windowType() == Qt::Popup) {
                painted = true;
            }
        }
        return false;
    }
};

// Waits until the X server has carried out every request sent to it so far.
void RoundTrip() {
    xcb_connection_t* connection =
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

constexpr int kMaxEventRounds = 10000;

// Opens `box` with a mouse press and returns the seconds until its popup is on the screen;
// closes it again outside the timing. Negative when the popup never painted.
double OpenSeconds(QComboBox& box, PopupPaintWatch& watch) {
    watch.painted = false;
    QElapsedTimer timer;
    timer.start();
    QTest::mousePress(&box, Qt::LeftButton);
    for (int round = 0; round < kMaxEventRounds && !watch.painted; ++round) {
        QCoreApplication::processEvents();
    }
    RoundTrip();
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const bool painted = watch.painted;
    box.hidePopup();
    QTest::mouseRelease(&box, Qt::LeftButton);
    QCoreApplication::processEvents();
    RoundTrip();
    return painted ? seconds : -1.0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The openings of one kind: the calculator's and the plain lists' times and their ratios.
struct Openings {
    std::vector<double> ours;
    std::vector<double> plain;
    std::vector<double> ratios;
};

bool OpenPair(QComboBox& ours, QComboBox& plain, bool oursFirst, PopupPaintWatch& watch,
              Openings& openings) {
    double oursSeconds = 0;
    double plainSeconds = 0;
    if (oursFirst) {
        oursSeconds = OpenSeconds(ours, watch);
        plainSeconds = OpenSeconds(plain, watch);
    } else {
        plainSeconds = OpenSeconds(plain, watch);
        oursSeconds = OpenSeconds(ours, watch);
    }
    if (oursSeconds < 0 || plainSeconds < 0) {
        return false;
    }
    openings.ours.push_back(oursSeconds);
    openings.plain.push_back(plainSeconds);
    openings.ratios.push_back(oursSeconds / plainSeconds);
    return true;
}

void Print(const char* kind, const Openings& openings) {
    constexpr double kTarget = 1.10;
    const double ratio = Median(openings.ratios);
    std::printf("Drop-down list, %s opening (%zu pairs), median: %.2f ms, plain QComboBox %.2f ms, "
                "paired ratio %.2fx (target at most %.2fx: %s)\n",
                kind, openings.ratios.size(), Median(openings.ours) * 1e3,
                Median(openings.plain) * 1e3, ratio, kTarget, ratio <= kTarget ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    namespace GraphicsService = nvr::window::GraphicsService;
    nvr::res::RegisterResources();
    QApplication application(argc, argv);
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        std::fprintf(stderr, "nvr-dropdown-bench: needs an X display (QT_QPA_PLATFORM=xcb)\n");
        return 1;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const GraphicsService::Token token = GraphicsService::Startup();
    int status = 0;
    {
        CRPCDlg dialog;
        dialog.Create();
        QDialog& window = *dialog.Window();

        // The plain twins: each shown list's entries, selection and place, in a plain dialog.
        QDialog plainWindow;
        plainWindow.setFixedSize(window.size());
        std::vector<QComboBox*> ours;
        std::vector<QComboBox*> plain;
        for (QComboBox* box : window.findChildren<QComboBox*>()) {
            if (!box->isVisibleTo(&window)) {
                continue;
            }
            auto* twin = new QComboBox(&plainWindow);
            for (int i = 0; i < box->count(); ++i) {
                twin->addItem(box->itemText(i));
            }
            twin->setCurrentIndex(box->currentIndex());
            twin->setMaxVisibleItems(box->maxVisibleItems());
            twin->setGeometry(box->geometry());
            ours.push_back(box);
            plain.push_back(twin);
        }
        // What the first popup of the process costs either kind alike is paid here, unmeasured.
        QDialog warmUpWindow;
        QComboBox warmUp(&warmUpWindow);
        warmUp.addItems({QStringLiteral("1"), QStringLiteral("2")});

        PopupPaintWatch watch;
        application.installEventFilter(&watch);
        if (!ShowAndWaitForFirstPaint(window) || !ShowAndWaitForFirstPaint(plainWindow) ||
            !ShowAndWaitForFirstPaint(warmUpWindow) || OpenSeconds(warmUp, watch) < 0) {
            std::fprintf(stderr, "nvr-dropdown-bench: a window or popup was never painted\n");
            dialog.DestroyWindow();
            GraphicsService::Shutdown(token);
            return 1;
        }

        Openings first;
        Openings later;
        bool painted = true;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            painted = painted && OpenPair(*ours[i], *plain[i], i % 2 == 0, watch, first);
        }
        for (int round = 0; round < rounds; ++round) {
            for (std::size_t i = 0; i < ours.size(); ++i) {
                painted = painted &&
                          OpenPair(*ours[i], *plain[i],
                                   (i + static_cast<std::size_t>(round)) % 2 == 1, watch, later);
            }
        }
        application.removeEventFilter(&watch);
        if (!painted || first.ratios.empty()) {
            std::fprintf(stderr, "nvr-dropdown-bench: a popup was never painted\n");
            status = 1;
        } else {
            Print("first", first);
            Print("later", later);
        }
        dialog.DestroyWindow();
    }
    GraphicsService::Shutdown(token);
    return status;
}
