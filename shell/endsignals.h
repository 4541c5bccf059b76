#pragma once

// SIGTERM (logging out, shutting down), SIGHUP (its terminal closed) and SIGINT end the program
// as 直接退出 does, through the one end seam, so that TravelDB.mdb is left whole. The handler
// only wakes the event loop through a socket pair; the seam runs there.
namespace endsignals {
void install(); // once QApplication exists
}
