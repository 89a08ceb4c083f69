#pragma once

// Runs the version check with the connection open at the moment: stores the build stamp in
// the main window and the decimal separator in the data module; when a newer build has run
// against the database, arms the login window's end timer, shows the mismatch box and ends
// the program. Database errors propagate to the caller's error box; the check runs again at
// the next timer tick or activation.
void runVersionCheck();
