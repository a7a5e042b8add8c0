#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <map>

class QWidget;

namespace veyl {

// What a destination asks of a page: the page's class, the arguments the
// destination builds it with, and the destination's title and id (for the
// placeholder, and for pages that need to know where they were opened from).
struct VeylPageRequest {
    QString pageClass;
    QVariantMap arguments;
    QString title;
    QString destinationId;
};

using VeylPageFactory = std::function<QWidget*(const VeylPageRequest& request, QWidget* parent)>;

// The pages of the features, by page class. The shell and the catalogue must
// not include feature code, so each feature registers the factory of its
// pages here at start-up (features/src/di) and the shell builds pages only
// through this registry. A class without a factory gets the placeholder page.
class VeylPageFactories {
public:
    // The registry of the process.
    static VeylPageFactories& instance();

    // Registers or replaces the factory of a page class.
    void add(const QString& pageClass, VeylPageFactory factory);
    bool contains(const QString& pageClass) const;
    // Registered page classes in text order.
    QStringList pageClasses() const;

    // Builds the requested page; a class without factory, or a factory that
    // gives nothing, yields the placeholder page with the request's title. A
    // factory that throws yields the error box, and its failure goes to the
    // framework error hook.
    QWidget* build(const VeylPageRequest& request, QWidget* parent = nullptr) const;

private:
    std::map<QString, VeylPageFactory> m_factories;
};

// The shared placeholder page for a request: what every factory returns
// until its feature is built.
QWidget* veylPlaceholderFor(const VeylPageRequest& request, QWidget* parent = nullptr);

} // namespace veyl
