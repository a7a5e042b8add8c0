#pragma once

class QWidget;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::rechnung {

// The page factories of the invoices and quotes, by page class. Until the pages are built
// they give the shared placeholder page; the catalogue reaches them only
// through the page factory registry.
// The billing documents of the kind in the argument "docType" ("invoice", "quote").
QWidget* buildDocumentsScreen(const VeylPageRequest& request, QWidget* parent);

// Registers the factories above.
void registerDocumentsPages(VeylPageFactories& factories);

} // namespace veyl::legacy::rechnung
