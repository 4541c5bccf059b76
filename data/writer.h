#pragma once

namespace database {
// Drops the writer's prepared statements, which must go before its connection does.
void forgetWriteStatements();
} // namespace database
