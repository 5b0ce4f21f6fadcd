// The pull parser under the document and print-style readers.
//
// Grammar: RFC 8259 JSON, nothing more (no comments, no trailing commas, no
// byte-order mark, no NaN or infinity). White space is space, tab, line feed
// and carriage return. Texts must be valid UTF-8 (no surrogates, no overlong
// forms); a \u escape of a lone surrogate fails. U+0000 is allowed, escaped.
//
// Numbers keep their written kind: an integer without fraction or exponent
// that fits 64 bits stays an integer, so "7" and "7.0" can be told apart;
// anything else becomes a double. A number beyond the double range fails
// instead of turning into infinity; one too small for it becomes zero.
//
// Positions: the parser keeps only a byte offset. A message's line counts line
// feeds before the offset, from 1; its column counts the characters (not
// bytes) from the start of that line up to the offset, so a fault found on a
// character names that character's column.
#include "doc_json.hpp"

#include <charconv>
#include <limits>
#include <system_error>
#include <utility>

namespace typeset::doc::json {

namespace {

bool is_white_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// The mask keeps the top two bits, so bytes 0x80 to 0xBF match. Both the UTF-8 check and the
// column count in error_message() rely on this test.
bool is_continuation(unsigned char c) { return (c & 0xC0U) == 0x80U; }

// Expects a code point up to 0x10FFFF that is not a surrogate; read_escape() sees to both before
// calling. U+20AC takes the three-byte branch and gives E2 82 AC.
void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t utf8_sequence(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  // `s` must not be empty, because the first byte is read before any length test. read_string()
  // calls this with at least one byte left.
  const unsigned char b0 = byte(0);
  std::size_t len = 0;
  // These bounds apply to the second byte alone, which is where overlong forms, surrogates and
  // values past the Unicode range show up. E0 9F 80 fails because 9F is below A0, while E0 A0 80
  // passes.
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;
  // C0 and C1 could start nothing but overlong forms of ASCII, so they fall through to the final
  // branch with the stray continuation bytes.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    if (b0 == 0xE0) lo = 0xA0;  // overlong
    if (b0 == 0xED) hi = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    if (b0 == 0xF0) lo = 0x90;  // overlong
    if (b0 == 0xF4) hi = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  // Must come before byte(1) and the loop, which would otherwise read past the end of a cut-off
  // sequence.
  if (s.size() < len) return 0;
  if (byte(1) < lo || byte(1) > hi) return 0;
  for (std::size_t i = 2; i < len; ++i) {
    if (!is_continuation(byte(i))) return 0;
  }
  return len;
}

// Whether a number token whose double conversion fell out of range is too
// small (it becomes zero) rather than too large: the decimal exponent of its
// first significant digit is negative.
bool underflows(std::string_view token) {
  // The token has already passed read_number()'s grammar, so it is not empty and an exponent mark
  // is followed by at least one digit. The indexing below depends on that.
  std::size_t i = token.front() == '-' ? 1 : 0;
  long long lead = 0;  // decimal exponent of the first non-zero digit
  bool found = false;
  long long int_digits = 0;
  for (; i < token.size() && is_digit(token[i]); ++i) {
    if (!found && token[i] != '0') found = true;
    if (found) ++int_digits;
  }
  if (found) {
    // Counting starts at the first non-zero digit: 1000 has four such digits, so its leading digit
    // stands for 10^3.
    lead = int_digits - 1;
  } else if (i < token.size() && token[i] == '.') {
    long long zeros = 0;
    // The first step passes the point, then zeros are counted up to the first other digit. For
    // 0.00012 that is three zeros, giving a lead of -4.
    for (++i; i < token.size() && token[i] == '0'; ++zeros, ++i) {
    }
    lead = -(zeros + 1);
  }
  // Skip the rest of the mantissa up to the exponent.
  while (i < token.size() && token[i] != 'e' && token[i] != 'E') ++i;
  long long exponent = 0;
  if (i < token.size()) {
    ++i;
    bool negative = false;
    if (token[i] == '+' || token[i] == '-') negative = token[i++] == '-';
    // The cap is tested before each multiplication, so the exponent stays below 10^10 and cannot
    // overflow, however many digits are written.
    for (; i < token.size(); ++i) {
      // Saturate: only the sign of the sum matters, far beyond any double.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (token[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  // Values near 1 never get here, so the sign is enough to tell the two ends apart: 0.001e-400
  // gives -403 and is too small, 1e400 gives 400 and is too large.
  return lead + exponent < 0;
}

}  // namespace

std::string describe(const Number& n) {
  switch (n.type) {
    case Number::Type::Unsigned:
      return "integer `" + std::to_string(n.unsigned_value) + "`";
    case Number::Type::Negative:
      return "integer `" + std::to_string(n.negative_value) + "`";
    case Number::Type::Float:
      break;
  }
  char buf[64];
  // The result code is not tested because the shortest form of a double needs at most 24
  // characters. For 7.0 it is just "7", which is why a suffix is added below to tell it from the
  // integer 7.
  const auto r = std::to_chars(buf, buf + sizeof buf, n.float_value);
  std::string text(buf, r.ptr);
  // Shortest form of a whole number has no point; show it as a float.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return "floating point `" + text + "`";
}

// Puts back the escapes that read_string() decoded, so a message stays on one line and shows the
// text much as JSON would write it. Bytes from 0x80 up are copied as they are.
std::string describe_string(std::string_view text) {
  std::string out = "string \"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char hex[] = "0123456789abcdef";
          out += "\\u00";
          out += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
          out += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::string describe(const Value& v) {
  switch (v.kind) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return v.boolean ? "boolean `true`" : "boolean `false`";
    case Kind::Number:
      return describe(v.number);
    case Kind::String:
      return describe_string(v.text);
    case Kind::Array:
      return "sequence";
    case Kind::Object:
      return "map";
  }
  return "value";
}

// A later fault is dropped, not merged. The constant false result lets callers record a fault and
// leave in one return statement.
bool Parser::fail_at(std::size_t offset, std::string message) {
  if (!error_) error_.emplace(offset, std::move(message));
  return false;
}

// Columns count the characters before the offset, so the offset is moved one byte past the start
// of the faulty character to include it. In `[1,]` the bracket is at offset 3; storing 4 yields
// column 4. At the end of the text there is no character to include, and the offset stays put.
bool Parser::fail_at_char(std::string message) {
  return fail_at(pos_ < text_.size() ? pos_ + 1 : pos_, std::move(message));
}

std::string Parser::error_message() const {
  if (!error_) return {};
  const std::size_t offset = std::min(error_->first, text_.size());
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text_[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  std::size_t column = 0;
  for (std::size_t i = line_start; i < offset; ++i) {
    // Counting the bytes that are not continuations counts each character once, at its first byte,
    // even when the offset falls inside a longer sequence.
    if (!is_continuation(static_cast<unsigned char>(text_[i]))) ++column;
  }
  return error_->second + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

void Parser::skip_white_space() {
  while (pos_ < text_.size() && is_white_space(text_[pos_])) ++pos_;
}

// Leaves the position on the first byte of the value, which the read functions and open() take for
// granted. Calling it again without reading gives the same answer.
bool Parser::peek(Kind& kind) {
  if (failed()) return false;
  skip_white_space();
  if (pos_ >= text_.size()) return fail("unexpected end of input");
  switch (text_[pos_]) {
    case '{':
      kind = Kind::Object;
      return true;
    case '[':
      kind = Kind::Array;
      return true;
    case '"':
      kind = Kind::String;
      return true;
    // One letter decides the kind; the spelling is checked when read_bool() or read_null()
    // consumes the word.
    case 't':
    case 'f':
      kind = Kind::Bool;
      return true;
    case 'n':
      kind = Kind::Null;
      return true;
    default:
      if (text_[pos_] == '-' || is_digit(text_[pos_])) {
        kind = Kind::Number;
        return true;
      }
      return fail_at_char("expected a value");
  }
}

// Does not look at what follows the word. In `nullx` the four letters are accepted and the `x` is
// refused by the next step, next_entry() or finish().
bool Parser::read_null() {
  if (text_.substr(pos_).starts_with("null")) {
    pos_ += 4;
    return true;
  }
  return fail_at_char("invalid literal");
}

bool Parser::read_bool(bool& out) {
  const std::string_view rest = text_.substr(pos_);
  if (rest.starts_with("true")) {
    pos_ += 4;
    out = true;
    return true;
  }
  if (rest.starts_with("false")) {
    pos_ += 5;
    out = false;
    return true;
  }
  return fail_at_char("invalid literal");
}

bool Parser::read_number(Number& out) {
  const std::size_t start = pos_;
  // Past the end this yields NUL, which is no digit, sign, point or exponent mark, so the scan
  // below stops by itself without bounds tests.
  const auto at = [&](std::size_t i) { return i < text_.size() ? text_[i] : '\0'; };
  const auto digits = [&] {
    const std::size_t from = pos_;
    while (is_digit(at(pos_))) ++pos_;
    return pos_ > from;
  };
  const bool negative = at(pos_) == '-';
  if (negative) ++pos_;
  // A leading zero stands alone. For `012` the token is `0`, and the `1` left behind is then
  // refused as a missing separator or as trailing characters.
  if (at(pos_) == '0') {
    ++pos_;
  } else if (!digits()) {
    return fail_at_char("invalid number");
  }
  bool integer = true;
  if (at(pos_) == '.') {
    ++pos_;
    integer = false;
    if (!digits()) return fail_at_char("invalid number");
  }
  if (at(pos_) == 'e' || at(pos_) == 'E') {
    ++pos_;
    integer = false;
    if (at(pos_) == '+' || at(pos_) == '-') ++pos_;
    if (!digits()) return fail_at_char("invalid number");
  }
  const std::string_view token = text_.substr(start, pos_ - start);

  if (integer) {
    std::uint64_t magnitude = 0;
    // The sign is cut off because from_chars() accepts no minus for an unsigned type. The
    // magnitude is range-checked against the sign afterwards.
    const std::string_view digits_only = token.substr(negative ? 1 : 0);
    const auto r =
        std::from_chars(digits_only.data(), digits_only.data() + digits_only.size(), magnitude);
    if (r.ec == std::errc{}) {
      constexpr std::uint64_t min_magnitude = std::uint64_t{1} << 63;  // -INT64_MIN
      if (!negative || magnitude == 0) {
        // "-0" is the integer zero.
        out = Number{.type = Number::Type::Unsigned, .unsigned_value = magnitude};
        return true;
      }
      // A magnitude of 2^63 is valid only as the minimum, and it has no positive int64 counterpart
      // to negate, so it is handled apart. -9223372036854775809 goes past the limit and falls
      // through to the double conversion.
      if (magnitude <= min_magnitude) {
        const std::int64_t value = magnitude == min_magnitude
                                       ? std::numeric_limits<std::int64_t>::min()
                                       : -static_cast<std::int64_t>(magnitude);
        out = Number{.type = Number::Type::Negative, .negative_value = value};
        return true;
      }
    }
    // Too large for 64 bits: read as a float, as other JSON readers do.
  }
  double value = 0.0;
  const auto r = std::from_chars(token.data(), token.data() + token.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars() reports both ends of the range with the same code and leaves `value` untouched,
    // so the direction is worked out from the token. The sign is then restored by hand: -1e-400
    // becomes -0.0.
    if (!underflows(token)) return fail("number out of the 64-bit float range");
    value = negative ? -0.0 : 0.0;
  } else if (r.ec != std::errc{} || r.ptr != token.data() + token.size()) {
    return fail("invalid number");
  }
  out = Number{.type = Number::Type::Float, .float_value = value};
  return true;
}

bool Parser::read_hex4(std::uint32_t& out) {
  // The subtraction cannot wrap, since the position never passes the end of the text. On a short
  // escape the position moves to the end, so the message points there and not at the escape.
  if (text_.size() - pos_ < 4) {
    pos_ = text_.size();
    return fail("unexpected end of input in a string");
  }
  out = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = text_[pos_];
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return fail_at_char("invalid \\u escape");
    }
    // Each digit shifts the earlier ones up by four bits: 20AC builds 0x2, 0x20, 0x20A, 0x20AC.
    out = out * 16 + digit;
    ++pos_;
  }
  return true;
}

// At the backslash.
bool Parser::read_escape(std::string* out) {
  ++pos_;
  if (pos_ >= text_.size()) return fail("unexpected end of input in a string");
  const char c = text_[pos_];
  char plain = 0;
  switch (c) {
    case '"':
      plain = '"';
      break;
    case '\\':
      plain = '\\';
      break;
    case '/':
      plain = '/';
      break;
    case 'b':
      plain = '\b';
      break;
    case 'f':
      plain = '\f';
      break;
    case 'n':
      plain = '\n';
      break;
    case 'r':
      plain = '\r';
      break;
    case 't':
      plain = '\t';
      break;
    case 'u':
      break;
    default:
      return fail_at_char("invalid escape");
  }
  ++pos_;
  if (plain != 0) {
    if (out != nullptr) *out += plain;
    return true;
  }
  std::uint32_t cp = 0;
  if (!read_hex4(cp)) return false;
  if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("lone surrogate in a \\u escape");
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    if (!text_.substr(pos_).starts_with("\\u")) return fail("lone surrogate in a \\u escape");
    pos_ += 2;
    std::uint32_t low = 0;
    if (!read_hex4(low)) return false;
    if (low < 0xDC00 || low > 0xDFFF) return fail("lone surrogate in a \\u escape");
    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
  }
  if (out != nullptr) append_utf8(*out, cp);
  return true;
}

// Must be called on the opening quote, as peek() leaves it. Old content of `out` is dropped first;
// after a failure it may hold the part decoded so far.
bool Parser::read_string(std::string* out) {
  if (out != nullptr) out->clear();
  ++pos_;  // the opening quote
  while (true) {
    // Copy the plain stretch in one go.
    const std::size_t from = pos_;
    while (pos_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[pos_]);
      // Stops at every byte that needs a decision: the closing quote, an escape, a control
      // character or the start of a non-ASCII sequence.
      if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
      ++pos_;
    }
    if (out != nullptr) out->append(text_.substr(from, pos_ - from));
    if (pos_ >= text_.size()) return fail("unexpected end of input in a string");
    const auto c = static_cast<unsigned char>(text_[pos_]);
    if (c == '"') {
      ++pos_;
      return true;
    }
    if (c == '\\') {
      if (!read_escape(out)) return false;
    } else if (c < 0x20) {
      return fail_at_char("control character in a string");
    } else {
      const std::size_t len = utf8_sequence(text_.substr(pos_));
      if (len == 0) return fail_at_char("invalid UTF-8 in a string");
      if (out != nullptr) out->append(text_.substr(pos_, len));
      pos_ += len;
    }
  }
}

bool Parser::open() {
  if (failed()) return false;
  // Tested before anything is consumed, so the fault names the bracket that goes too deep. With a
  // limit of 128, the 129th open container is refused.
  if (depth_ >= max_depth) return fail_at_char("recursion limit exceeded");
  ++depth_;
  ++pos_;  // the bracket peek() found
  return true;
}

bool Parser::close(bool& more) {
  // Undoes the count made by open(), so containers side by side do not add up towards the limit.
  --depth_;
  ++pos_;
  more = false;
  return true;
}

bool Parser::next_entry(bool first, char closer, bool& more) {
  if (failed()) return false;
  skip_white_space();
  if (pos_ >= text_.size()) return fail("unexpected end of input");
  // Looking for the closer before the comma covers both an empty container and the end of a filled
  // one. In `[1,2]` the calls stop at `1`, then pass the comma and stop at `2`, then consume the
  // bracket.
  if (text_[pos_] == closer) return close(more);
  if (!first) {
    if (text_[pos_] != ',') {
      return fail_at_char(closer == '}' ? "expected `,` or `}`" : "expected `,` or `]`");
    }
    ++pos_;
    skip_white_space();
    // Without this test, `[1,]` would be reported as a missing value and `{"a":1,}` as a missing
    // key. If the text ends after the comma, that is left for the caller's next step to find.
    if (pos_ < text_.size() && text_[pos_] == closer) return fail_at_char("trailing comma");
  }
  more = true;
  return true;
}

bool Parser::next_member(bool first, bool& more, std::string& key) {
  if (!next_entry(first, '}', more)) return false;
  if (!more) return true;
  // next_entry() may return with nothing left after a comma, so the end has to be tested again
  // before the byte is read.
  if (pos_ >= text_.size()) return fail("unexpected end of input");
  if (text_[pos_] != '"') return fail_at_char("expected a key in double quotes");
  if (!read_string(&key)) return false;
  skip_white_space();
  if (pos_ >= text_.size()) return fail("unexpected end of input");
  if (text_[pos_] != ':') return fail_at_char("expected `:`");
  ++pos_;
  return true;
}

bool Parser::next_element(bool first, bool& more) { return next_entry(first, ']', more); }

// Expects a fresh Value: items and members are appended, not replaced. When it fails, `out` may be
// partly filled.
bool Parser::read_value(Value& out) {
  Kind kind{};
  if (!peek(kind)) return false;
  out.kind = kind;
  switch (kind) {
    case Kind::Null:
      return read_null();
    case Kind::Bool:
      return read_bool(out.boolean);
    case Kind::Number:
      return read_number(out.number);
    case Kind::String:
      return read_string(&out.text);
    case Kind::Array:
      if (!open()) return false;
      for (bool first = true;; first = false) {
        bool more = false;
        if (!next_element(first, more)) return false;
        if (!more) return true;
        // The reference into the vector stays valid during the recursion, because the nested call
        // appends to the new item's own vectors and not to this one.
        if (!read_value(out.items.emplace_back())) return false;
      }
    case Kind::Object: {
      if (!open()) return false;
      std::string key;
      for (bool first = true;; first = false) {
        bool more = false;
        if (!next_member(first, more, key)) return false;
        if (!more) return true;
        Member& m = out.members.emplace_back();
        // The moved-from key can be reused, since read_string() clears it before decoding the next
        // one.
        m.key = std::move(key);
        if (!read_value(m.value)) return false;
      }
    }
  }
  return false;
}

// Applies the same checks as read_value() without building a tree, so a malformed value under an
// ignored key is still a fault.
bool Parser::skip_value() {
  Kind kind{};
  if (!peek(kind)) return false;
  switch (kind) {
    case Kind::Null:
      return read_null();
    case Kind::Bool: {
      bool ignored = false;
      return read_bool(ignored);
    }
    case Kind::Number: {
      Number ignored;
      return read_number(ignored);
    }
    case Kind::String:
      return read_string(nullptr);
    case Kind::Array:
      if (!open()) return false;
      for (bool first = true;; first = false) {
        bool more = false;
        if (!next_element(first, more)) return false;
        if (!more) return true;
        if (!skip_value()) return false;
      }
    case Kind::Object: {
      if (!open()) return false;
      // Keys are decoded even though they are dropped, because next_member() needs somewhere to
      // put them.
      std::string key;
      for (bool first = true;; first = false) {
        bool more = false;
        if (!next_member(first, more, key)) return false;
        if (!more) return true;
        if (!skip_value()) return false;
      }
    }
  }
  return false;
}

// What is consumed decides where the caller's message points: at the last character of a scalar,
// or at the opening bracket of a container.
bool Parser::describe_next(std::string& found) {
  Kind kind{};
  if (!peek(kind)) return false;
  switch (kind) {
    case Kind::Null:
      found = "null";
      return read_null();
    case Kind::Bool: {
      bool b = false;
      if (!read_bool(b)) return false;
      found = b ? "boolean `true`" : "boolean `false`";
      return true;
    }
    case Kind::Number: {
      Number n;
      if (!read_number(n)) return false;
      found = describe(n);
      return true;
    }
    case Kind::String: {
      std::string text;
      if (!read_string(&text)) return false;
      found = describe_string(text);
      return true;
    }
    case Kind::Array:
      // Steps over the bracket without open(), so the nesting count is unchanged and the container
      // is not entered. Reading cannot go on from here; Stream::mismatch() records its fault
      // straight away.
      ++pos_;
      found = "sequence";
      return true;
    case Kind::Object:
      ++pos_;
      found = "map";
      return true;
  }
  return false;
}

// Call it after the outermost value has been read. For `1 2` it fails on the `2`, at column 3.
bool Parser::finish() {
  if (failed()) return false;
  skip_white_space();
  if (pos_ < text_.size()) return fail_at_char("trailing characters");
  return true;
}

}  // namespace typeset::doc::json
