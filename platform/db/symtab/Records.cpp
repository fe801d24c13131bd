// Layers, text styles, line types, and the tables kept for files.

#include <cmath>

#include "db/internal/Setters.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbLayerTable.h"
#include "db/symtab/AcDbLinetypeTable.h"
#include "db/symtab/AcDbOtherTables.h"
#include "db/symtab/AcDbTextStyleTable.h"

// Registers the runtime classes of the symbol tables and their records, and defines the setters of
// layers, text styles and line types. Setters that can refuse a value come from one macro that
// pairs an assignment with the condition its value must meet. The layer switches are written out
// by hand because they return nothing and have no value to check.
ACRX_DEFINE_MEMBERS_DXF(AcDbLayerTableRecord, AcDbSymbolTableRecord, L"LAYER")
ACRX_DEFINE_MEMBERS(AcDbLayerTable, AcDbSymbolTable)
ACRX_DEFINE_MEMBERS_DXF(AcDbTextStyleTableRecord, AcDbSymbolTableRecord, L"STYLE")
ACRX_DEFINE_MEMBERS(AcDbTextStyleTable, AcDbSymbolTable)
ACRX_DEFINE_MEMBERS_DXF(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, L"LTYPE")
ACRX_DEFINE_MEMBERS(AcDbLinetypeTable, AcDbSymbolTable)

namespace {

// NaN fails the first comparison and infinity the second test, so only zero and finite positive
// numbers pass.
bool nonNegative(double v) { return v >= 0 && std::isfinite(v); }

}  // namespace

// The arguments are class, method, parameter type, assignment and condition; the last two refer to
// the parameter as value.
#define RECORD_SETTER DB_CHECKED_SETTER

AcDbLayerTableRecord::AcDbLayerTableRecord() { m_color.setColorIndex(7); }

// A layer is where "by layer" is resolved, so it needs a color and line weight of its own and
// refuses both by-layer and by-block. The line type id must lead to an actual line type record, so
// a null id is refused too.
RECORD_SETTER(AcDbLayerTableRecord, setColor, const AcCmColor&, m_color = value, !value.isByLayer() && !value.isByBlock())
RECORD_SETTER(AcDbLayerTableRecord, setLinetypeObjectId, AcDbObjectId, m_linetype = value,
              AcDbLinetypeTableRecord::cast(dbinternal::peek(value)) != nullptr)
RECORD_SETTER(AcDbLayerTableRecord, setLineWeight, AcDb::LineWeight, m_lineWeight = value,
              AcDb::isValidLineWeight(value) && value != AcDb::kLnWtByLayer && value != AcDb::kLnWtByBlock)

void AcDbLayerTableRecord::setIsOff(bool off)
{
  // Without write access the call leaves the layer as it was and the caller gets no error.
  if (assertWriteEnabled())
    m_off = off;
}

void AcDbLayerTableRecord::setIsLocked(bool locked)
{
  // The lock lives in the record's stored flags, not in a member of its own: flags 1 become 5 when
  // locked and 1 again when unlocked.
  if (assertWriteEnabled())
    setFlag(4, locked);
}

void AcDbLayerTableRecord::setIsPlottable(bool plottable)
{
  if (assertWriteEnabled())
    m_plottable = plottable;
}

// The id is passed by reference, so the visitor can replace it in place.
void AcDbLayerTableRecord::visitReferences(const std::function<void(AcDbObjectId&)>& visit) { visit(m_linetype); }

// Zero is a valid size but not a valid scale. A null file name is stored as an empty one, which
// keeps the wide string from being built from a null pointer.
RECORD_SETTER(AcDbTextStyleTableRecord, setTextSize, double, m_textSize = value, nonNegative(value))
RECORD_SETTER(AcDbTextStyleTableRecord, setXScale, double, m_xScale = value, value > 0 && std::isfinite(value))
RECORD_SETTER(AcDbTextStyleTableRecord, setObliquingAngle, double, m_obliquing = value, std::fabs(value) < 1.48353)
RECORD_SETTER(AcDbTextStyleTableRecord, setPriorSize, double, m_priorSize = value, nonNegative(value))
RECORD_SETTER(AcDbTextStyleTableRecord, setFileName, const ACHAR*, m_fileName = value ? value : L"", true)
RECORD_SETTER(AcDbTextStyleTableRecord, setBigFontFileName, const ACHAR*, m_bigFont = value ? value : L"", true)

RECORD_SETTER(AcDbLinetypeTableRecord, setComments, const ACHAR*, m_comments = value ? value : L"", true)
RECORD_SETTER(AcDbLinetypeTableRecord, setPatternLength, double, m_patternLength = value, nonNegative(value))

#undef RECORD_SETTER

// ---- Tables kept for files ------------------------------------------------------------------

ACRX_DEFINE_MEMBERS_DXF(AcDbRegAppTableRecord, AcDbSymbolTableRecord, L"APPID")
ACRX_DEFINE_MEMBERS(AcDbRegAppTable, AcDbSymbolTable)
ACRX_DEFINE_MEMBERS_DXF(AcDbViewportTableRecord, AcDbSymbolTableRecord, L"VPORT")
ACRX_DEFINE_MEMBERS(AcDbViewportTable, AcDbSymbolTable)
ACRX_DEFINE_MEMBERS_DXF(AcDbViewTableRecord, AcDbSymbolTableRecord, L"VIEW")
ACRX_DEFINE_MEMBERS(AcDbViewTable, AcDbSymbolTable)
ACRX_DEFINE_MEMBERS_DXF(AcDbUCSTableRecord, AcDbSymbolTableRecord, L"UCS")
ACRX_DEFINE_MEMBERS(AcDbUCSTable, AcDbSymbolTable)
ACRX_DEFINE_MEMBERS_DXF(AcDbDimStyleTableRecord, AcDbSymbolTableRecord, L"DIMSTYLE")
ACRX_DEFINE_MEMBERS(AcDbDimStyleTable, AcDbSymbolTable)
