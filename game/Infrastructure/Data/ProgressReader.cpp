/*
 * Parses JSON on demand: the caller asks for the kind of value it expects, and the reader checks
 * the text at _pos and moves past it. BeginObject or BeginArray opens a container, then NextMember
 * or NextElement is called until false, with the value read or skipped in between; End closes the
 * text. The stack of frames remembers the key or index at each open level, from which errors get
 * their path. Failures are thrown in two kinds: Refuse for valid JSON of the wrong shape,
 * FailSyntax for text that is not JSON.
 */
#include "Infrastructure/Data/ProgressReader.h"

#include "core/Utf8.h"
#include "data/JsonPointer.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace Infrastructure::Data {

namespace {

// Outside 0 to 255, the range Peek returns for real bytes, so it cannot be mistaken for one.
constexpr int END_OF_TEXT = -1;
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
/// Decimal digits before the point of the largest double.
constexpr long DOUBLE_DIGITS = 309;

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

// Gives -1 for anything that is not a hex digit, the end of the text included.
int HexValue(int c) {
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// True when the entire text is one number within T's range. For an int, 12.5 fails because parsing
// stops at the point; value counts only when the result is true.
template <typename T> bool ParseWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

/// Whether an integer token fits 64 bits, signed when negative and unsigned otherwise.
bool FitsIn64Bits(std::string_view integer) {
    if (integer.front() == '-') {
        std::int64_t value = 0;
        return ParseWhole(integer, value);
    }
    std::uint64_t value = 0;
    return ParseWhole(integer, value);
}

/// The power of ten of a valid JSON number's leading digit, plus one: positive for magnitudes of 1 and more.
long DecimalOrder(std::string_view number) {
    // Stops the exponent from overflowing long however many digits it has, while staying far
    // beyond any double.
    constexpr long EXPONENT_CAP = 1'000'000;
    std::size_t i = number.front() == '-' ? 1 : 0;
    long order = 0;
    bool leadingDigitSeen = false;
    bool afterPoint = false;
    // Digits before the point count up from the first non-zero one; zeros after the point count
    // down until one is found. So 123.4 gives 3 and 0.05 gives -1.
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        if (number[i] == '.') {
            afterPoint = true;
            continue;
        }
        leadingDigitSeen = leadingDigitSeen || number[i] != '0';
        if (!afterPoint && leadingDigitSeen)
            ++order;
        else if (afterPoint && !leadingDigitSeen)
            --order;
    }
    if (i == number.size())
        return order;
    ++i;
    const bool negative = number[i] == '-';
    if (number[i] == '+' || number[i] == '-')
        ++i;
    long exponent = 0;
    for (; i < number.size(); ++i)
        exponent = std::min(exponent * 10 + (number[i] - '0'), EXPONENT_CAP);
    // The exponent shifts the order: 12e3 gives 2 + 3 = 5, the number of digits in 12000.
    return order + (negative ? -exponent : exponent);
}

} // namespace

ProgressReader::ProgressReader(std::string_view text) : _text(text) {
    // The mark is not JSON white space, so left in place it would be rejected as the start of a
    // value.
    if (_text.starts_with(BYTE_ORDER_MARK))
        _pos = BYTE_ORDER_MARK.size();
    _frames.reserve(8);
}

// ---- containers ----

void ProgressReader::BeginObject() {
    SkipSpace();
    // Checked before Push, so the path in the error names this value itself and not something
    // inside it.
    if (Peek() != '{')
        Refuse("an object", KindOfNext());
    ++_pos;
    Push(true);
}

bool ProgressReader::NextMember() {
    // Needs an object opened by BeginObject as the innermost level, with the previous member's
    // value already consumed.
    Frame& frame = _frames[_depth - 1];
    SkipSpace();
    if (Peek() == '}') {
        ++_pos;
        --_depth;
        return false;
    }
    if (frame.Started) {
        if (Peek() != ',')
            Unexpected("',' or '}'");
        // Past the comma a name must follow, so {"a":1,} fails at the brace.
        ++_pos;
    }
    frame.Started = true;
    // ScanString appends, so the previous member's name has to go first.
    frame.Key.clear();
    ReadMemberName(&frame.Key);
    return true;
}

std::string_view ProgressReader::Key() const {
    return _frames[_depth - 1].Key;
}

void ProgressReader::BeginArray() {
    SkipSpace();
    if (Peek() != '[')
        Refuse("an array", KindOfNext());
    ++_pos;
    Push(false);
}

// The array counterpart of NextMember. It does not check that a value follows the comma; in [1,]
// the call that reads the element fails at the bracket.
bool ProgressReader::NextElement() {
    Frame& frame = _frames[_depth - 1];
    SkipSpace();
    if (Peek() == ']') {
        ++_pos;
        --_depth;
        return false;
    }
    if (frame.Started) {
        if (Peek() != ',')
            Unexpected("',' or ']'");
        ++_pos;
        // Counted at the comma, so the first element keeps index 0.
        ++frame.Index;
    }
    frame.Started = true;
    return true;
}

void ProgressReader::Push(bool isObject) {
    // Closing a level lowers _depth but keeps its frame, which is reused at the next opening. A
    // new one is added just when nesting goes deeper than before.
    if (_depth == _frames.size())
        _frames.emplace_back();
    // Taken after the possible growth, since growing may move the frames.
    Frame& frame = _frames[_depth++];
    frame.IsObject = isObject;
    frame.Started = false;
    frame.Index = 0;
}

// With a null name the syntax is still checked, but the text is not kept; skipping uses it so.
void ProgressReader::ReadMemberName(std::string* name) {
    SkipSpace();
    if (Peek() != '"')
        Unexpected("a member name");
    ScanString(name);
    SkipSpace();
    if (Peek() != ':')
        Unexpected("':'");
    ++_pos;
}

// ---- values ----

bool ProgressReader::ReadNull() {
    SkipSpace();
    // The first letter decides that this must be null; a text like nil then fails in ScanLiteral
    // instead of returning false.
    if (Peek() != 'n')
        return false;
    ScanLiteral("null");
    return true;
}

bool ProgressReader::ReadBool() {
    SkipSpace();
    if (Peek() == 't') {
        ScanLiteral("true");
        return true;
    }
    if (Peek() == 'f') {
        ScanLiteral("false");
        return false;
    }
    Refuse("true or false", KindOfNext());
}

int ProgressReader::ReadInt() {
    SkipSpace();
    if (Peek() != '-' && !IsDigit(Peek()))
        Refuse("an integer", KindOfNext());
    bool isInteger = false;
    const std::string_view number = ScanNumber(isInteger);
    // The notation counts, not the value: 2.0 and 2e0 are refused although both are whole.
    if (!isInteger)
        Refuse("an integer", "number");
    int value = 0;
    // 2147483647 passes; 2147483648 does not fit an int, but fits 64 bits, and gets the more
    // precise message below.
    if (ParseWhole(number, value))
        return value;
    // Beyond 64 bits the number no longer counts as an integer at all.
    if (FitsIn64Bits(number))
        Refuse("a 32-bit integer", number);
    Refuse("an integer", "number");
}

float ProgressReader::ReadFloat() {
    SkipSpace();
    if (Peek() != '-' && !IsDigit(Peek()))
        Refuse("a number", KindOfNext());
    bool isInteger = false;
    const std::string_view number = ScanNumber(isInteger);
    // Whole numbers within 64 bits are converted from the integer; the unsigned attempt covers
    // those above the signed range. Longer ones go on to the float parse below.
    if (isInteger) {
        std::int64_t whole = 0;
        std::uint64_t positive = 0;
        if (ParseWhole(number, whole))
            return static_cast<float>(whole);
        if (ParseWhole(number, positive))
            return static_cast<float>(positive);
    }
    // Straight to float: going through a double first can round twice and miss the float that was written.
    float value = 0.0f;
    if (ParseWhole(number, value))
        return value;
    // The float parse fails at both ends of the range, and the order tells which: 1e39 has order
    // 40 and is refused, 1e-50 has order -49 and is rounded toward zero below.
    if (DecimalOrder(number) > 0)
        Refuse("a number within the 32-bit float range", number);
    double tiny = 0.0;
    // 1e-50 still fits a double and narrows to 0; 1e-400 is too small even for that and becomes a
    // zero with its own sign.
    if (ParseWhole(number, tiny))
        return static_cast<float>(tiny);
    return number.front() == '-' ? -0.0f : 0.0f;
}

std::string ProgressReader::ReadString() {
    SkipSpace();
    if (Peek() != '"')
        Refuse("a string", KindOfNext());
    std::string value;
    ScanString(&value);
    return value;
}

void ProgressReader::End() {
    SkipSpace();
    if (_pos != _text.size())
        Unexpected("end of text");
}

// Judges by the first character alone, for messages. If no value can start there, the fault is one
// of syntax and is thrown as such.
std::string_view ProgressReader::KindOfNext() {
    switch (Peek()) {
    case '{':
        return "object";
    case '[':
        return "array";
    case '"':
        return "string";
    case 't':
    case 'f':
        return "boolean";
    case 'n':
        return "null";
    default:
        if (Peek() == '-' || IsDigit(Peek()))
            return "number";
        Unexpected("a value");
    }
}

// ---- skipping ----

// Iterative rather than recursive, so that no nesting depth in a stored text can exhaust the stack.
void ProgressReader::Skip() {
    // Holds one entry per container open within the skipped value, true for an object. The frames
    // stay untouched, so the path still names the member being skipped.
    _skipping.clear();
    for (;;) {
        // For [1,{"a":2}]: the array is entered, 1 is passed, the comma leads to the object, which
        // is entered up to its value 2, and then both containers close in one AfterSkippedValue
        // call.
        if (OpenSkipped())
            continue;
        if (!AfterSkippedValue())
            return;
    }
}

/// True when a non-empty object or array was entered; false when a whole value was passed.
bool ProgressReader::OpenSkipped() {
    SkipSpace();
    const int c = Peek();
    if (c != '{' && c != '[') {
        SkipScalar();
        return false;
    }
    ++_pos;
    SkipSpace();
    // An empty container is a whole value by itself and never gets an entry in _skipping.
    if (Peek() == (c == '{' ? '}' : ']')) {
        ++_pos;
        return false;
    }
    _skipping.push_back(c == '{');
    if (c == '{')
        ReadMemberName(nullptr);
    return true;
}

/// Closes the containers that end after a value; true when another value follows inside one of them.
bool ProgressReader::AfterSkippedValue() {
    // A loop, because one value may be the last of several nested containers, as in [[1]].
    while (!_skipping.empty()) {
        const bool inObject = _skipping.back();
        SkipSpace();
        if (Peek() == ',') {
            ++_pos;
            if (inObject)
                ReadMemberName(nullptr);
            return true;
        }
        if (Peek() != (inObject ? '}' : ']'))
            Unexpected(inObject ? "',' or '}'" : "',' or ']'");
        ++_pos;
        _skipping.pop_back();
    }
    return false;
}

void ProgressReader::SkipScalar() {
    bool isInteger = false;
    switch (Peek()) {
    case '"':
        ScanString(nullptr);
        return;
    case 't':
        ScanLiteral("true");
        return;
    case 'f':
        ScanLiteral("false");
        return;
    case 'n':
        ScanLiteral("null");
        return;
    default:
        if (Peek() != '-' && !IsDigit(Peek()))
            Unexpected("a value");
        ScanNumber(isInteger);
    }
}

// Passes over the text as one value without expecting any type, so what can fail here is syntax.
// An empty result means valid JSON.
std::string ProgressReader::FindSyntaxError(std::string_view text) {
    ProgressReader reader(text);
    try {
        reader.Skip();
        reader.End();
    } catch (const Failure& failure) {
        return failure.Message;
    }
    return {};
}

// ---- tokens ----

int ProgressReader::Peek() const {
    // Without the cast, bytes from 0x80 up could turn negative where char is signed, and 0xFF
    // would look like the end of the text.
    return _pos < _text.size() ? static_cast<unsigned char>(_text[_pos]) : END_OF_TEXT;
}

void ProgressReader::SkipSpace() {
    while (_pos < _text.size() &&
           (_text[_pos] == ' ' || _text[_pos] == '\n' || _text[_pos] == '\r' || _text[_pos] == '\t'))
        ++_pos;
}

/// From the opening quote to past the closing one; the content is appended to decoded unless that is null.
void ProgressReader::ScanString(std::string* decoded) {
    ++_pos;
    // Start of the plain bytes not yet copied. They are appended in one go at an escape or the
    // closing quote, and the run restarts behind the escape.
    std::size_t run = _pos;
    auto flush = [&] {
        if (decoded)
            decoded->append(_text.data() + run, _pos - run);
    };
    for (;;) {
        // The end of the text is tested before the control characters, since -1 is also below 0x20
        // and would be reported as one.
        const int c = Peek();
        if (c == '"') {
            flush();
            ++_pos;
            return;
        }
        if (c == '\\') {
            flush();
            ++_pos;
            ScanEscape(decoded);
            run = _pos;
        } else if (c == END_OF_TEXT) {
            Unexpected("'\"' to close the string");
        } else if (c < 0x20) {
            FailSyntax(fmt::format("control character U+{:04X} in a string must be escaped", c));
        } else if (c < 0x80) {
            ++_pos;
        } else {
            ScanUtf8();
        }
    }
}

void ProgressReader::ScanEscape(std::string* decoded) {
    // The two lists go by the same index: n is at 5 in the first, and the line feed is at 5 in the
    // second.
    constexpr std::string_view SIMPLE = "\"\\/bfnrt";
    constexpr std::string_view MEANING = "\"\\/\b\f\n\r\t";
    const int c = Peek();
    if (c == 'u') {
        ++_pos;
        const unsigned codePoint = ScanCodePoint();
        if (decoded)
            Engine::Utf8::Append(*decoded, codePoint);
        return;
    }
    const std::size_t found = c == END_OF_TEXT ? std::string_view::npos : SIMPLE.find(static_cast<char>(c));
    if (found == std::string_view::npos)
        Unexpected("an escape: one of \" \\ / b f n r t u");
    ++_pos;
    if (decoded)
        *decoded += MEANING[found];
}

/// The four hex digits of a u escape; a character beyond U+FFFF comes as a high and a low surrogate escape in a row.
unsigned ProgressReader::ScanCodePoint() {
    const unsigned first = ScanHex4();
    if (first >= 0xDC00 && first <= 0xDFFF)
        FailSyntax("a low surrogate escape must follow a high one");
    if (first < 0xD800 || first > 0xDBFF)
        return first;
    // Both characters are checked before either is consumed, so the error points to the place
    // where the second escape should begin.
    if (Peek() != '\\' || _pos + 1 >= _text.size() || _text[_pos + 1] != 'u')
        Unexpected("the low surrogate escape that completes a high one");
    _pos += 2;
    const unsigned low = ScanHex4();
    if (low < 0xDC00 || low > 0xDFFF)
        FailSyntax("a high surrogate escape must be followed by a low one");
    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
    return 0x10000 + ((first - 0xD800) << 10) + (low - 0xDC00);
}

unsigned ProgressReader::ScanHex4() {
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = HexValue(Peek());
        if (digit < 0)
            Unexpected("a hex digit");
        value = value * 16 + static_cast<unsigned>(digit);
        // Moves on after the check, so that an error points to the bad character.
        ++_pos;
    }
    return value;
}

// Checks and passes one multi-byte character; ScanString copies its bytes later with the rest of
// the run.
void ProgressReader::ScanUtf8() {
    const Engine::Utf8::Character character = Engine::Utf8::Front(_text.substr(_pos));
    if (!character.Valid)
        FailSyntax(fmt::format("ill-formed UTF-8: {} does not start a whole character", Describe(_pos)));
    _pos += character.Length;
}

std::string_view ProgressReader::ScanNumber(bool& isInteger) {
    const std::size_t start = _pos;
    auto digits = [&] {
        if (!IsDigit(Peek()))
            Unexpected("a digit");
        while (IsDigit(Peek()))
            ++_pos;
    };
    if (Peek() == '-')
        ++_pos;
    // A leading zero stands alone: in 012 the token ends after 0, and the 1 is then unexpected to
    // whoever reads on.
    if (Peek() == '0')
        ++_pos;
    else
        digits();
    isInteger = true;
    if (Peek() == '.') {
        ++_pos;
        isInteger = false;
        digits();
    }
    const bool hasExponent = Peek() == 'e' || Peek() == 'E';
    if (hasExponent) {
        ++_pos;
        isInteger = false;
        if (Peek() == '+' || Peek() == '-')
            ++_pos;
        digits();
    }
    const std::string_view number = _text.substr(start, _pos - start);
    // A number too large for a double is no number to this format, wherever it stands.
    double value = 0.0;
    // The cheap tests come first: without an exponent, a number needs at least 309 characters to
    // overflow. At order 309 the parse decides, as 1e308 fits and 2e308 does not. Tiny numbers
    // like 1e-400 have a negative order and pass.
    if ((hasExponent || number.size() >= DOUBLE_DIGITS) && DecimalOrder(number) >= DOUBLE_DIGITS &&
        !ParseWhole(number, value))
        FailSyntax(fmt::format("number overflow parsing '{}'", number));
    return number;
}

// Looks no further than the literal; the x in nullx is left for the next call to reject.
void ProgressReader::ScanLiteral(std::string_view literal) {
    for (const char c : literal) {
        if (Peek() != c)
            Unexpected(fmt::format("the literal {}", literal));
        ++_pos;
    }
}

// ---- failures ----

void ProgressReader::Refuse(std::string_view expected, std::string_view found) const {
    throw Failure{fmt::format("expected {} at {}, found {}", expected, Location(), found), false};
}

std::string ProgressReader::Location() const {
    if (_depth == 0)
        return "the top level";
    std::string pointer;
    // Goes from the outermost open level inward, adding the current key or index of each.
    for (std::size_t i = 0; i < _depth; ++i) {
        if (_frames[i].IsObject)
            Engine::JsonPointer::AppendKey(pointer, _frames[i].Key);
        else
            Engine::JsonPointer::AppendIndex(pointer, _frames[i].Index);
    }
    return pointer;
}

std::string ProgressReader::Describe(std::size_t at) const {
    if (at >= _text.size())
        return "end of text";
    const auto c = static_cast<unsigned char>(_text[at]);
    // Printable ASCII is shown as it is, other bytes as hex, so the message itself stays readable.
    if (c >= 0x20 && c < 0x7F)
        return fmt::format("'{}'", static_cast<char>(c));
    return fmt::format("byte 0x{:02X}", c);
}

// Names the character at _pos, so callers must not have moved past the offending one.
void ProgressReader::Unexpected(std::string_view expected) const {
    FailSyntax(fmt::format("unexpected {}; expected {}", Describe(_pos), expected));
}

void ProgressReader::FailSyntax(std::string_view what) const {
    const std::string_view before = _text.substr(0, std::min(_pos, _text.size()));
    const std::size_t lineStart = before.rfind('\n') + 1;
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    throw Failure{
        fmt::format("not valid JSON: parse error at line {}, column {}: {}", line, before.size() - lineStart + 1, what),
        true};
}

} // namespace Infrastructure::Data
