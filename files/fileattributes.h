#pragma once

#include <QByteArray>

namespace kalender {

// Copies the extended attributes of the file `name` in the directory `directory` to the open
// file `to`, its access control list (system.posix_acl_access) among them: the mode's group
// bits of a file with an ACL are the ACL's mask, so copying the mode alone would open the file
// to its group and lose the entries of named users. An attribute of the system (an ACL) that
// cannot be copied ends the copy with its errno; the others (user.*, security.*, trusted.*) are
// copied where the user may set them. Returns 0 or the errno of the failure.
int CopyExtendedAttributes(int directory, const QByteArray& name, int to);

} // namespace kalender
