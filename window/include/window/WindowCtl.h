// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QPaintEvent;

namespace nvr::window {

// The program's handle on one control of a dialog. It is attached to its control by id during the
// dialog's data exchange and detached when the dialog's window goes; while detached every
// operation does nothing and every query answers as for an empty, hidden, disabled control.
class WindowCtl : public QObject {
    Q_OBJECT

public:
    WindowCtl();
    ~WindowCtl() override;

    WindowCtl(const WindowCtl&) = delete;
    WindowCtl& operator=(const WindowCtl&) = delete;

    void Attach(QWidget* widget, int id);
    void Detach();
    bool IsAttached() const { return !m_widget.isNull(); }
    QWidget* Widget() const { return m_widget; }
    int Id() const { return m_id; }

    void Show(bool show = true);
    void Hide() { Show(false); }
    bool IsVisible() const; // the control's own visibility flag, whatever its window's is
    void Enable(bool enable = true);
    bool IsEnabled() const;

    // The window text: a button's or a static's caption, an edit's contents, a group box's
    // title, the selected entry of a drop-down list.
    void SetText(const QString& text);
    void SetText(std::wstring_view text);
    QString Text() const;
    // The window text cut to at most `maxLength` UTF-16 code units, the way a fixed text buffer
    // reads it; a surrogate pair that the cut would split is left out whole, so the text stays
    // valid.
    QString Text(int maxLength) const;

protected:
    // The control's paint request; a wrapper that paints the control itself returns true.
    virtual bool OnPaint(QPaintEvent& event);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_widget;
    int m_id = 0;
};

} // namespace nvr::window
