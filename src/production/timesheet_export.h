#pragma once

struct TimesheetMonth;

// The time-sheet as a workbook ready to print on A4 landscape: its title, the titles of the
// columns frozen above the rows, one row per worker with totals of hours and days worked,
// the day totals as formulas, weekends shaded. Handed to the desktop as every export is.
void exportTimesheet(const TimesheetMonth& month);
