#pragma once

#include "time/date_time.h"

#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace veyl {
class VeylIconButton;
}

namespace veyl::day_document {
class EditableText;
}

namespace veyl::legacy::month_editor {

// The pieces the month editor's day form and employee header are made of.
// Fields bind to the day's editable texts: the text owns the value, the
// field shows it and writes every edit back. A field must not outlive its
// text; the form is made anew whenever the day is replaced.

// Parts stand side by side only on windows wider than 900.
bool tagesformularBreit(int fensterBreite);

// "HH:MM" for no time, else the local 24-hour time "HH:mm".
QString tagesformularZeit(const std::optional<DateTime>& zeit);

// Puts a non-empty text on the clipboard and says "\"<label>\" kopiert."; an
// empty text does nothing.
void tagesformularKopieren(QWidget* kontext, const QString& text, const QString& label);
// Replaces the whole text with the clipboard's plain text, when it holds some.
void tagesformularEinfuegen(day_document::EditableText& text);
// Hands the link to the platform; when nothing takes it, says
// "Konnte URL nicht öffnen: <link>".
void tagesformularLinkOeffnen(QWidget* kontext, const QString& link);

// A card with a header (icon in a tinted square, bold title, chevron up while
// open and down while closed) and, while open, its children below. The open
// flag belongs to the page: a tap on the header runs `umschalten`, and the
// page answers with `setOffen`.
class EinklappAbschnitt : public QFrame {
    Q_OBJECT
public:
    EinklappAbschnitt(QList<QWidget*> kinder, QString symbol, bool offen, std::function<void()> umschalten,
                      QString titel, QWidget* parent = nullptr);

    void setOffen(bool offen);
    bool istOffen() const { return m_offen; }
    QAbstractButton* kopf() const { return m_kopf; }
    // "expand_less" while open, "expand_more" while closed.
    QString chevron() const;
    QWidget* koerper() const { return m_koerper; }

private:
    QAbstractButton* m_kopf;
    QLabel* m_chevron;
    QWidget* m_koerper;
    bool m_offen;
};

// A small header (icon and the title in capitals) over its content.
class BlockRahmen : public QWidget {
    Q_OBJECT
public:
    BlockRahmen(QWidget* inhalt, QString symbol, QString titel, QWidget* parent = nullptr);
    QString titelText() const;

private:
    QLabel* m_titel;
};

// With `breit` one row whose parts share the width equally, tops aligned,
// a small gap between them; otherwise one column, each part followed by a
// small gap.
QWidget* tagesformularZeile(QList<QWidget*> teile, bool breit, QWidget* parent = nullptr);

// A field that cannot be typed into: the label, the text's current value and
// a search icon; a tap anywhere on it runs `antippen`, which alone changes
// the text. While `warnung` is set its message shows below in red.
class SuchFeld : public QAbstractButton {
    Q_OBJECT
public:
    SuchFeld(day_document::EditableText& text, QString label, std::function<void()> antippen,
             bool warnung = false, std::optional<QString> warnungsText = std::nullopt, QWidget* parent = nullptr);
    ~SuchFeld() override;

    QString wert() const;
    // The error text shown below the field; empty when none.
    QString fehlerText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    day_document::EditableText& m_text;
    int m_horcher;
    QString m_label;
    bool m_warnung;
    QString m_warnungsText;
};

enum class Tastatur { text, telefon, zahl, email, url, mehrzeilig };

// An editable field on a text with its label and, at its end: "Link öffnen"
// when `oeffnen` is given, the further actions, "Kopieren" and "Einfügen".
class AktionsTextFeld : public QWidget {
    Q_OBJECT
public:
    struct Optionen {
        QList<QWidget*> weitereAktionen;
        Tastatur tastatur = Tastatur::text;
        int maxZeilen = 1;
        std::function<void()> oeffnen;
    };

    AktionsTextFeld(day_document::EditableText& text, QString label, Optionen optionen, QWidget* parent = nullptr);
    ~AktionsTextFeld() override;

    // The single-line editor (none with more than one line) and the
    // multi-line editor (none with one line).
    QLineEdit* zeile() const { return m_zeile; }
    QPlainTextEdit* mehrzeilig() const { return m_mehrzeilig; }
    QString wert() const;
    // The action buttons at the end, in their order.
    QList<QAbstractButton*> aktionen() const { return m_aktionen; }

private:
    void vomText();

    day_document::EditableText& m_text;
    int m_horcher;
    QString m_label;
    QLineEdit* m_zeile = nullptr;
    QPlainTextEdit* m_mehrzeilig = nullptr;
    QList<QAbstractButton*> m_aktionen;
    bool m_schreibt = false;
};

// The text field with actions for a phone number, with a call button that
// opens "tel:" and the number as typed.
AktionsTextFeld* telefonFeld(day_document::EditableText& text, const QString& label, QWidget* parent = nullptr);

// A framed box with its text centred in bold; a tap runs the action.
class ZeitKnopf : public QAbstractButton {
    Q_OBJECT
public:
    ZeitKnopf(QString text, std::function<void()> antippen, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A compact icon button on a faint background of its colour; without an
// action disabled, its icon faded.
class AktionsKnopf : public QAbstractButton {
    Q_OBJECT
public:
    AktionsKnopf(QColor farbe, QString symbol, std::function<void()> aktion, QString tooltip,
                 QWidget* parent = nullptr);
    QColor farbe() const { return m_farbe; }
    QString symbol() const { return m_symbol; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_farbe;
    QString m_symbol;
};

} // namespace veyl::legacy::month_editor
