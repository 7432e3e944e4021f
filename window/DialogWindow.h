#pragma once

#include <QDialog>
#include <QPointer>

class ModalDialog;
class QScrollArea;

// The Qt window of a ModalDialog. It offers every key press and release meant for itself or one
// of its controls to the dialog's pre-translation first, keeps Qt's own Enter and Esc handling
// (default button, reject) out, and turns a close request into the Cancel command.
class DialogWindow : public QDialog {
public:
    DialogWindow(ModalDialog& owner, QWidget* parent);
    ~DialogWindow() override;

    // The dialog's own painting of the paint request in progress.
    void PaintDefault();

    // Puts the window, not yet shown, centred on its screen and wholly inside the screen's free
    // area. When the controls need more room than that area gives, the window takes what there is
    // and its controls scroll, following the keyboard focus; when they fit nothing changes.
    void PlaceOnScreen();
    // The scroll area that holds the controls, or null while the window shows them whole.
    QScrollArea* ScrollArea() const;

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ScrollControls(QSize windowSize);

    ModalDialog& m_owner;
    QPointer<QScrollArea> m_scrollArea;
    QPaintEvent* m_paint = nullptr;
    // The key event offered last: Qt hands an unhandled key on to the target's parents, and the
    // dialog must see it only once.
    const QEvent* m_offeredEvent = nullptr;
    QPointer<QWidget> m_offeredTarget;
    unsigned long long m_offeredTimestamp = 0;
};
