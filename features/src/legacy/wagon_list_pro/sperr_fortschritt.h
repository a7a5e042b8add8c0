#pragma once

#include <QPointer>
#include <QString>

class QDialog;
class QWidget;

namespace veyl::legacy::wagon_list_pro {

// A running indicator over the context's window while a flow works: modal,
// and neither a click outside nor Escape closes it, only the flow. It is
// closed by `schliessen` or, on every other way out of the flow (a failure
// among them), when the object goes.
class SperrFortschritt {
public:
    // `name` becomes the dialog's object name; an empty text shows the
    // indicator alone.
    SperrFortschritt(QWidget* context, const QString& text, const QString& name);
    ~SperrFortschritt();
    SperrFortschritt(const SperrFortschritt&) = delete;
    SperrFortschritt& operator=(const SperrFortschritt&) = delete;

    // Closes the indicator; nothing when it is closed already.
    void schliessen();
    bool offen() const;

private:
    QPointer<QDialog> m_dialog;
};

} // namespace veyl::legacy::wagon_list_pro
