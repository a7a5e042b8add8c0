#pragma once

#include <QWidget>

namespace veyl::compat {

// The signed-in user's tenant identifier as a large centred text (48 pt,
// bold, at most two lines, cut with an ellipsis); empty when nobody is
// signed in. The loading-gauge form shows it faintly behind its content.
class MandantenLogo : public QWidget {
    Q_OBJECT
public:
    explicit MandantenLogo(QWidget* parent = nullptr);
    // The text shown: the tenant id of the registered AuthProvider's user.
    QString text() const;
    // The text as at most two lines of the width, the second cut with "…".
    static QStringList zeilen(const QString& text, const QFont& font, int breite);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace veyl::compat
