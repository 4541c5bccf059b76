#pragma once

#include "schema.h"

#include <QStringList>

// Schema version 6: the file's amounts, kept before as real numbers of yuan, become whole
// numbers of ten-thousandths of a yuan, and the index of stale outstanding amounts is made
// again for them. A server's amounts were exact decimals already.
namespace moneymigration {

constexpr int kVersion = 6;

QStringList statements(schema::Dialect dialect);

} // namespace moneymigration
