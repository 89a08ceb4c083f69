#pragma once

#include "db/routine_rows.h"

#include <QList>
#include <optional>

class Connection;

// Typed calls of the server routines and views. Every call throws DbError on failure.
namespace server {

// The record's output is divided among its crew (accounts_dep.person_temp).
void divideBetweenPerson(Connection& c, long long shiftRecordId);
// The record is accepted: its ok becomes "ok" and its consumption leaves the stock.
void acceptShiftRecord(Connection& c, long long shiftRecordId);

QList<MaterialChoice> materialsForShiftRecord(Connection& c, long long shiftRecordId);
enum class RemainderKind { Free, Reserved };
std::optional<MaterialRemainder> materialRemainder(Connection& c, long long shiftRecordId,
                                                   long long materialId, RemainderKind kind);
QList<Consignment> consignments(Connection& c, long long materialId);
QList<RequisitionLine> requisitionLinesFor(Connection& c, long long goodsId, long long colorId);
QList<CaptionedRow> requisitionLineOfShiftRecord(Connection& c, long long shiftRecordId);

// Views
QList<CaptionedRow> openRequisitions(Connection& c);      // accounts_dep.v_mnf_requisition
QList<CaptionedRow> materials(Connection& c);             // accounts_dep.v_cmn_gds_in
QList<CaptionedRow> parentDepartments(Connection& c);     // cmn_department.v_department

}  // namespace server
