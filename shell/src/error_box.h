#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace veyl {

class VeylErrorReporter;
class VeylLocalizations;
class VeylIconView;
class VeylSwitch;
struct VeylFrameworkError;

// What the user sees in place of a part of a screen that failed to build: a
// compact panel (error container colours, at most 640 wide, top left) that
// says the view could not be shown and asks for a photo for support, with
// the error's text beneath, selectable so it can be copied.
class VeylErrorBox : public QWidget {
    Q_OBJECT
public:
    // texts: the message catalogue at the place of the failure; without one
    // the box shows the error's text alone.
    VeylErrorBox(const VeylFrameworkError& details, const VeylLocalizations* texts, QWidget* parent = nullptr);

    // The error's text trimmed; beyond 400 characters its first 400 and "…".
    const QString& meldung() const { return m_meldung; }
    static QString meldungOf(const QString& description);

private:
    void refresh();

    QString m_meldung;
    QWidget* m_panel;
    QLabel* m_title = nullptr;
    QLabel* m_message;
    VeylIconView* m_icon;
};

// The builder of the box for a failed part of a screen (the page registry
// uses it for a page factory that throws).
QWidget* veylErrorBoxBuilder(const VeylFrameworkError& details, QWidget* parent = nullptr);

// The settings row that switches the sending of error reports on and off for
// this device (object name "settingsErrorReports"). Off opts out, which also
// drops the errors waiting or held; what was dropped stays dropped.
class VeylErrorReportSetting : public QWidget {
    Q_OBJECT
public:
    explicit VeylErrorReportSetting(VeylErrorReporter& reporter, QWidget* parent = nullptr);

    // Absent until the stored choice is read; then whether reports are sent.
    std::optional<bool> value() const { return m_value; }
    VeylSwitch* switchButton() const { return m_switch; }

private:
    void retranslate();

    QPointer<VeylErrorReporter> m_reporter;
    std::optional<bool> m_value;
    QLabel* m_label;
    QLabel* m_hint;
    VeylSwitch* m_switch;
};

} // namespace veyl
