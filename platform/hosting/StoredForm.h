#pragma once

#include "platform/hosting/PropertyBag.h"

#include <QString>

#include <optional>
#include <vector>

namespace hosting {

// One hosted control of a window's stored design.
struct StoredControl {
    QString className; // e.g. "Tessaly.XPContainer"
    QString name;      // e.g. "Frm_Pro"
    PropertyBag properties;
};

struct StoredForm {
    std::vector<StoredControl> controls;

    const StoredControl *find(const QString &name) const;
};

struct StoredFormError {
    int line = 0;
    QString message;
    QString toString() const;
};

// The stored form, one key a line:
//
//   # comment
//   Begin Tessaly.XPContainer Frm_Pro
//       caption = "产品选择"
//       headerlightcolor = 15582631
//   End
//
// Values are decimal 32-bit integers or double-quoted text (\", \\, \n, \r escaped).
struct StoredFormResult {
    std::optional<StoredForm> form;
    StoredFormError error;
};

StoredFormResult readStoredForm(const QString &text);
QString writeStoredForm(const StoredForm &form);

} // namespace hosting
