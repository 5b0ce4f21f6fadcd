// JSON reading of the book document and the print style (being written).
#include "typeset/doc.hpp"

namespace typeset::doc {

Result<Document> read_document(std::string_view) { return fail("reader not built yet"); }
Result<PrintStyle> read_print_style(std::string_view) { return fail("reader not built yet"); }

}  // namespace typeset::doc
