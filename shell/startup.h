#pragma once

// Before the splash: makes sure TravelDB.mdb can be used. When it cannot, says why in a
// message box and, for a damaged or foreign file with a sound backup beside it, offers to put
// the newest backup in its place. True when the program can go on to the login.
namespace startup {
bool openDatabase();
// Every message, the data layer's and the list bar's too, goes through the message service.
void routeMessages();
} // namespace startup
