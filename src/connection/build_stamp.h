#pragma once

// The build stamp: the date of the build as YYYYMMDD and its time of day in seconds since
// midnight, computed from the compiler's texts ("Nov  2 2022", "21:42:04"). A text made of
// "?" placeholders in the same layout gives month 1, day 1 and year 1900.
int buildDateFromText(const char* dateText);
int buildTimeFromText(const char* timeText);

// The stamp of this build.
int thisBuildDate();
int thisBuildTime();
