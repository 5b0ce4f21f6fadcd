// The JSON reading layer behind typeset::doc's two readers (private to the
// doc module).
//
// Three levels:
//  - Parser: a pull parser over the whole text. It hands out one token at a
//    time, checks the grammar, UTF-8 and the nesting limit, and keeps the
//    first fault with its byte offset; line and column are worked out from
//    the offset only when a message is made.
//  - Two sources of values with one interface: Stream reads the next value
//    straight from the text; Held reads a value that was parsed earlier into
//    a small tree (a block's keys are held back until its `type` is known).
//    A fault in a held value is reported at the offset the parser had
//    reached when the value was handed over, the end of its block.
//  - The typed layer: read_value() overloads by C++ type (text, boolean,
//    float, unsigned, optional, list, record), written once against either
//    source. A record is read by read_record() from its Spec: the expected
//    text used in messages and a table of fields (key, whether required, and
//    the member it fills). The tables live in doc_records.cpp.
//
// Faults are sticky: every function returns false once the first fault is
// recorded and callers stop at once, so the first fault in reading order is
// the one reported.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "typeset/doc.hpp"

namespace typeset::doc::json {

// Arrays and objects may nest this deep and no deeper. Every recursion in the
// reader goes one level per nesting level, so this also bounds the stack.
inline constexpr int max_depth = 128;

enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };

// A JSON number as written: integers that fit 64 bits keep their exact value;
// everything else (fraction, exponent, larger integers) is a double.
struct Number {
  enum class Type : std::uint8_t { Unsigned, Negative, Float };
  Type type = Type::Unsigned;
  std::uint64_t unsigned_value = 0;
  std::int64_t negative_value = 0;
  double float_value = 0.0;
};

// A value held back for later reading.
struct Member;
struct Value {
  Kind kind = Kind::Null;
  bool boolean = false;
  Number number;
  std::string text;
  std::vector<Value> items;
  std::vector<Member> members;  // in text order, repeats kept
};
struct Member {
  std::string key;
  Value value;
};

// How a found value is named in "invalid type" messages.
std::string describe(const Number& n);
std::string describe_string(std::string_view text);
std::string describe(const Value& v);

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  // Records a fault at the current offset (or at `offset`) unless one is
  // recorded already; always returns false.
  bool fail(std::string message) { return fail_at(pos_, std::move(message)); }
  bool fail_at(std::size_t offset, std::string message);
  bool failed() const { return error_.has_value(); }
  // The first fault, with " at line L column C".
  std::string error_message() const;
  std::size_t offset() const { return pos_; }

  // Skips white space and says what kind of value comes next.
  bool peek(Kind& kind);
  bool read_null();
  bool read_bool(bool& out);
  bool read_number(Number& out);
  // `out` may be null to check a text without keeping it.
  bool read_string(std::string* out);

  // Containers. open() consumes '{' or '[' and counts the nesting level. Then
  // next_member()/next_element() move to the next entry, with `first` true
  // for the first call; `more` false means the closing bracket was consumed.
  // next_member() also consumes the key and its colon.
  bool open();
  bool next_member(bool first, bool& more, std::string& key);
  bool next_element(bool first, bool& more);

  bool read_value(Value& out);
  bool skip_value();
  // Consumes a scalar, or only the opening bracket of a container, and names
  // it for an "invalid type" message.
  bool describe_next(std::string& found);
  // Only white space may follow the value.
  bool finish();

 private:
  void skip_white_space();
  bool fail_at_char(std::string message);
  // The separator before an entry of the container that `closer` ends, for
  // both next_member() and next_element(): `more` false when it was the
  // closer.
  bool next_entry(bool first, char closer, bool& more);
  bool close(bool& more);
  bool read_escape(std::string* out);
  bool read_hex4(std::uint32_t& out);

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  std::optional<std::pair<std::size_t, std::string>> error_;
};

class Held;

// The next value in the text.
class Stream {
 public:
  explicit Stream(Parser& parser) : p_(parser) {}

  bool peek(Kind& kind) { return p_.peek(kind); }
  bool take_null() { return p_.read_null(); }
  bool take_bool(bool& out) { return p_.read_bool(out); }
  bool take_number(Number& out) { return p_.read_number(out); }
  bool take_string(std::string& out) { return p_.read_string(&out); }
  bool skip() { return p_.skip_value(); }
  bool hold(Value& out) { return p_.read_value(out); }
  bool fail(std::string message) { return p_.fail(std::move(message)); }
  bool mismatch(std::string_view expected) {
    std::string found;
    if (!p_.describe_next(found)) return false;
    return p_.fail("invalid type: " + found + ", expected " + std::string(expected));
  }
  // An array form with more values than the record has fields: straight
  // from the text this is the same fault as anything after a whole value.
  bool surplus(std::size_t /*fields*/) { return p_.fail("trailing characters"); }

  // f(key, Stream&) must consume the member's value.
  template <class F>
  bool each_member(F&& f) {
    if (!p_.open()) return false;
    std::string key;
    for (bool first = true;; first = false) {
      bool more = false;
      if (!p_.next_member(first, more, key)) return false;
      if (!more) return true;
      if (!f(std::string_view(key), *this)) return false;
    }
  }
  // f(index, Stream&) must consume the element.
  template <class F>
  bool each_element(F&& f) {
    if (!p_.open()) return false;
    for (std::size_t i = 0;; ++i) {
      bool more = false;
      if (!p_.next_element(i == 0, more)) return false;
      if (!more) return true;
      if (!f(i, *this)) return false;
    }
  }

  // A source over a value held back from the text read so far; its faults
  // carry the position reached now.
  Held held(const Value& v);

 private:
  Parser& p_;
};

// A value held back earlier.
class Held {
 public:
  Held(Parser& parser, const Value& value, std::size_t at) : p_(parser), v_(value), at_(at) {}

  bool peek(Kind& kind) {
    kind = v_.kind;
    return true;
  }
  bool take_null() { return true; }
  bool take_bool(bool& out) {
    out = v_.boolean;
    return true;
  }
  bool take_number(Number& out) {
    out = v_.number;
    return true;
  }
  bool take_string(std::string& out) {
    out = v_.text;
    return true;
  }
  bool skip() { return true; }
  bool hold(Value& out) {
    out = v_;
    return true;
  }
  bool fail(std::string message) { return p_.fail_at(at_, std::move(message)); }
  bool mismatch(std::string_view expected) {
    return fail("invalid type: " + describe(v_) + ", expected " + std::string(expected));
  }
  bool surplus(std::size_t fields) {
    return fail("invalid length " + std::to_string(v_.items.size()) + ", expected " +
                std::to_string(fields) + (fields == 1 ? " element" : " elements") + " in sequence");
  }

  template <class F>
  bool each_member(F&& f) {
    for (const Member& m : v_.members) {
      Held value(p_, m.value, at_);
      if (!f(std::string_view(m.key), value)) return false;
    }
    return true;
  }
  template <class F>
  bool each_element(F&& f) {
    for (std::size_t i = 0; i < v_.items.size(); ++i) {
      Held item(p_, v_.items[i], at_);
      if (!f(i, item)) return false;
    }
    return true;
  }

  Held held(const Value& v) { return Held(p_, v, at_); }

 private:
  Parser& p_;
  const Value& v_;
  std::size_t at_;
};

inline Held Stream::held(const Value& v) { return Held(p_, v, p_.offset()); }

// ---------------------------------------------------------------------------
// The typed layer.

// Spec<R> describes record R: `name`, its expected text ("struct Run"), and
// `fields`, its fields in declaration order. Specialised in doc_records.cpp.
template <class R>
struct Spec {};

template <class R>
concept Record = requires {
  Spec<R>::name;
  Spec<R>::fields;
};

enum class Need : std::uint8_t { Default, Required };

template <class R>
struct Field {
  std::string_view key;
  Need need;
  bool (*straight)(Stream&, R&);
  bool (*held)(Held&, R&);
};

template <class M>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
  using Owner = R;
  using Type = T;
};

// Readers by C++ type. The expected text of each type is the one the
// "invalid type" message names.
template <class Src>
bool read_value(Src& s, std::string& out);
template <class Src>
bool read_value(Src& s, bool& out);
template <class Src>
bool read_value(Src& s, double& out);
template <class Src, std::unsigned_integral U>
requires(!std::same_as<U, bool>) bool read_value(Src& s, U& out);
template <class Src, class T>
bool read_value(Src& s, std::optional<T>& out);
template <class Src, class T>
bool read_value(Src& s, std::vector<T>& out);
template <class Src, Record R>
bool read_value(Src& s, R& out);
// Values with rules of their own (doc_records.cpp).
template <class Src>
bool read_value(Src& s, Align& out);
template <class Src>
bool read_value(Src& s, Block& out);

template <auto M, class Src>
bool read_member(Src& s, typename MemberOf<decltype(M)>::Owner& r) {
  return read_value(s, r.*M);
}

// One row of a record's table: the JSON key, whether it is required, and the
// member it fills; the member's type chooses the reader.
template <auto M>
constexpr Field<typename MemberOf<decltype(M)>::Owner> field(std::string_view key,
                                                             Need need = Need::Default) {
  return {key, need, &read_member<M, Stream>, &read_member<M, Held>};
}

template <class Src>
bool read_value(Src& s, std::string& out) {
  Kind k{};
  if (!s.peek(k)) return false;
  if (k != Kind::String) return s.mismatch("a string");
  return s.take_string(out);
}

template <class Src>
bool read_value(Src& s, bool& out) {
  Kind k{};
  if (!s.peek(k)) return false;
  if (k != Kind::Bool) return s.mismatch("a boolean");
  return s.take_bool(out);
}

template <class Src>
bool read_value(Src& s, double& out) {
  Kind k{};
  if (!s.peek(k)) return false;
  if (k != Kind::Number) return s.mismatch("a number");
  Number n;
  if (!s.take_number(n)) return false;
  switch (n.type) {
    case Number::Type::Unsigned:
      out = static_cast<double>(n.unsigned_value);
      break;
    case Number::Type::Negative:
      out = static_cast<double>(n.negative_value);
      break;
    case Number::Type::Float:
      out = n.float_value;
      break;
  }
  return true;
}

// Only a non-negative integer written without fraction or exponent: 3 reads,
// 3.0 and 3e0 do not.
template <class Src, std::unsigned_integral U>
requires(!std::same_as<U, bool>) bool read_value(Src& s, U& out) {
  constexpr std::string_view expected =
      sizeof(U) == 1 ? "an integer from 0 to 255" : "a non-negative integer";
  Kind k{};
  if (!s.peek(k)) return false;
  if (k != Kind::Number) return s.mismatch(expected);
  Number n;
  if (!s.take_number(n)) return false;
  if (n.type == Number::Type::Float) {
    return s.fail("invalid type: " + describe(n) + ", expected " + std::string(expected));
  }
  if (n.type == Number::Type::Negative || n.unsigned_value > std::numeric_limits<U>::max()) {
    return s.fail("invalid value: " + describe(n) + ", expected " + std::string(expected));
  }
  out = static_cast<U>(n.unsigned_value);
  return true;
}

// Absent and null alike hold no value.
template <class Src, class T>
bool read_value(Src& s, std::optional<T>& out) {
  Kind k{};
  if (!s.peek(k)) return false;
  if (k == Kind::Null) {
    out.reset();
    return s.take_null();
  }
  T value{};
  if (!read_value(s, value)) return false;
  out = std::move(value);
  return true;
}

template <class Src, class T>
bool read_value(Src& s, std::vector<T>& out) {
  Kind k{};
  if (!s.peek(k)) return false;
  if (k != Kind::Array) return s.mismatch("a sequence");
  std::vector<T> items;
  if (!s.each_element([&](std::size_t, auto& item) {
        items.emplace_back();
        return read_value(item, items.back());
      })) {
    return false;
  }
  out = std::move(items);
  return true;
}

inline std::string with_elements(std::string_view name, std::size_t count) {
  return std::string(name) + " with " + std::to_string(count) +
         (count == 1 ? " element" : " elements");
}

// A record from an object or from the array of its values in declaration
// order. `r` starts from its defaults; fields not given keep them.
template <class Src, class R>
bool read_record(Src& s, R& r) {
  constexpr auto& fields = Spec<R>::fields;
  constexpr std::size_t n = fields.size();
  static_assert(n <= 32, "the seen-mask holds 32 fields");
  const auto reader = [](const Field<R>& f) {
    if constexpr (std::is_same_v<Src, Stream>) {
      return f.straight;
    } else {
      return f.held;
    }
  };

  Kind k{};
  if (!s.peek(k)) return false;
  if (k == Kind::Object) {
    std::uint32_t seen = 0;
    const bool ok = s.each_member([&](std::string_view key, auto& value) {
      for (std::size_t i = 0; i < n; ++i) {
        if (fields[i].key != key) continue;
        const std::uint32_t bit = std::uint32_t{1} << i;
        if ((seen & bit) != 0) {
          return value.fail("duplicate field `" + std::string(key) + "`");
        }
        seen |= bit;
        return reader(fields[i])(value, r);
      }
      return value.skip();
    });
    if (!ok) return false;
    for (std::size_t i = 0; i < n; ++i) {
      if (fields[i].need == Need::Required && (seen & (std::uint32_t{1} << i)) == 0) {
        return s.fail("missing field `" + std::string(fields[i].key) + "`");
      }
    }
    return true;
  }
  if (k == Kind::Array) {
    std::size_t present = 0;
    const bool ok = s.each_element([&](std::size_t i, auto& value) {
      if (i >= n) return s.surplus(n);
      present = i + 1;
      return reader(fields[i])(value, r);
    });
    if (!ok) return false;
    for (std::size_t i = present; i < n; ++i) {
      if (fields[i].need == Need::Required) {
        return s.fail("invalid length " + std::to_string(i) + ", expected " +
                      with_elements(Spec<R>::name, n));
      }
    }
    return true;
  }
  return s.mismatch(Spec<R>::name);
}

template <class Src, Record R>
bool read_value(Src& s, R& out) {
  // A present record starts from its own defaults, not from whatever the
  // enclosing record's default for the key was.
  R value{};
  if (!read_record(s, value)) return false;
  out = std::move(value);
  return true;
}

}  // namespace typeset::doc::json
