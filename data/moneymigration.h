#pragma once

#include "schema.h"

#include <QStringList>

// Schema version 6: the file's amounts, kept before as real numbers of yuan, become whole
// numbers of ten-thousandths of a yuan. A server's amounts were exact decimals already.
namespace moneymigration {

QStringList statements(schema::Dialect dialect);

} // namespace moneymigration
