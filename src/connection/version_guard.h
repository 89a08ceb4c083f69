#pragma once

// Runs the version check with the connection open at the moment: stores the build stamp in
// the main window and the decimal separator in the data module; when a newer build has run
// against the database, arms the login window's end timer, shows the mismatch box and ends
// the program. Database errors propagate to the caller's error box; the check runs again at
// the next timer tick or activation.
void runVersionCheck();

// True after a check found that a newer build has run against the database: this program
// ends and logs nobody in. The next check (or a new stamp) decides again.
bool newerBuildSeen();

// Test seam: the stamp the check uses in place of this build's own. Test programs linked at
// different moments carry different stamps, and the older one would meet the mismatch box
// once a newer one had run; the test fixture fixes one stamp for all of them. The verdict of
// the last check is forgotten with the old stamp.
void fixVersionCheckStamp(int buildDate, int buildTime);
