#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace veyl {
struct VeylColorScheme;
}

namespace veyl::legacy::wagon_list_pro {

// The frame of the wagon lists' reference tables: a head with icon, title,
// subtitle and close button, a scrolling body, and a foot with the button
// "Verstanden". Both buttons close the dialog; it shows and returns nothing.
class ReferenzDialog : public QDialog {
    Q_OBJECT
public:
    ReferenzDialog(const QString& icon, const QString& titel, const QString& untertitel, int maxBreite, int maxHoehe,
                   QWidget* parent = nullptr);

    // The layout of the scrolling body.
    QVBoxLayout* inhalt() const { return m_inhalt; }

    // Body texts: 12 pt with line height 1.35, headings 12.5 pt bold; a
    // hint-coloured text in the theme's muted colour.
    static QLabel* absatz(const QString& text, bool hinweisFarbe = false);
    static QLabel* ueberschrift(const QString& text);
    // A paragraph after a leading mark ("– " or an arrow).
    static QWidget* punkt(const QString& zeichen, const QString& text);
    // The source line: book icon, small italic text.
    static QWidget* quelle(const QString& text);
    // Runs style(scheme) now and on every theme change; for frames and
    // labels that carry theme colours in their own style sheet.
    static void gefaerbt(QWidget* widget, std::function<void(QWidget*, const VeylColorScheme&)> style);

private:
    QVBoxLayout* m_inhalt = nullptr;
};

} // namespace veyl::legacy::wagon_list_pro
