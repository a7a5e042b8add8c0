#pragma once

#include "components/veyl_form_fields.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

namespace veyl::legacy::operating_points {

// A text field of the operating-point forms with a button at its end that
// pastes the clipboard: the field's text becomes the clipboard's trimmed
// plain text with the cursor at its end; an empty clipboard is said for two
// seconds ("Die Zwischenablage ist leer."). The validator runs when the
// form is confirmed and shows its refusal under the field.
class EinfuegeFeld : public QWidget {
    Q_OBJECT
public:
    // The refusal text, or none when the value is accepted.
    using Validator = std::function<std::optional<QString>(const QString&)>;

    struct Optionen {
        std::optional<QString> hinweis;
        QString icon;
        std::optional<Qt::InputMethodHints> tastatur;
        VeylCapitalization grossschreibung = VeylCapitalization::none;
        int zeilen = 1;
        Validator validator;
    };

    EinfuegeFeld(const QString& label, const QString& text, Optionen optionen, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // Runs the validator; shows or clears its refusal. Yes when accepted.
    bool validieren();
    std::optional<QString> fehler() const { return m_fehler; }

    // Pastes as the button does.
    void einfuegen();
    QAbstractButton* einfuegenKnopf() const { return m_knopf; }
    VeylTextField* feld() const { return m_feld; }

private:
    VeylTextField* m_feld = nullptr;
    QAbstractButton* m_knopf = nullptr;
    Validator m_validator;
    std::optional<QString> m_fehler;
};

} // namespace veyl::legacy::operating_points
