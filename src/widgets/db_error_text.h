#pragma once

#include <QString>

class DbError;

// What the error box says about a failure of the server or of the connection: a Russian
// sentence chosen by the SQLSTATE (its class or the exact code) that says what to do, naming
// the field through field_labels.h where the server names a column or a constraint.
// Messages of the database's own routines and of the client itself pass as they are.
// A refusal of the grants names `window`, the caption of the window whose action it was.
QString dbErrorText(const DbError& error, const QString& window = {});

// The server's own text for the box's detail ("Подробнее"); empty when the main text is it.
QString dbErrorDetail(const DbError& error);
