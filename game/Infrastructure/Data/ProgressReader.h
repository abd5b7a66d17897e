#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Infrastructure::Data {

/// Reads the stored text of a save record value by value, front to back, without building a document first. The text
/// must be strict JSON in UTF-8 (a leading byte order mark is allowed); values the caller does not want are skipped,
/// but still checked, however deeply they nest. Every failure throws Failure: a text that is not JSON is located by
/// line and column, a value of the wrong kind by the JSON pointer of its member ("/GameProgress/SavedItems/1/Id").
class ProgressReader {
public:
    struct Failure {
        std::string Message;
        /// True when the text is not JSON; false when it is JSON up to here but a value does not fit.
        bool NotJson = false;
    };

    /// The text must outlive the reader.
    explicit ProgressReader(std::string_view text);

    /// Enters the object that comes next.
    void BeginObject();
    /// Moves to the next member of the object entered last and reads its name; false at the end, which leaves it.
    bool NextMember();
    /// The name of the current member, escapes resolved; invalid after the next Begin or NextMember call.
    std::string_view Key() const;
    /// Enters the array that comes next.
    void BeginArray();
    /// Moves to the next element of the array entered last; false at the end, which leaves it.
    bool NextElement();

    /// Consumes a null and returns true; any other value is left in place.
    bool ReadNull();
    bool ReadBool();
    /// A JSON integer that fits 32 bits.
    int ReadInt();
    /// Any JSON number, rounded once, straight to the nearest 32-bit float; out of the float range it is refused.
    float ReadFloat();
    std::string ReadString();
    /// Passes over the next value, whatever it holds.
    void Skip();
    /// Only white space may follow.
    void End();

    /// Refuses the value just read: "expected {expected} at {member}, found {found}".
    [[noreturn]] void Refuse(std::string_view expected, std::string_view found) const;

    /// The message for the first place where the text is not JSON; empty when it all is.
    static std::string FindSyntaxError(std::string_view text);

private:
    struct Frame {
        bool IsObject = false;
        bool Started = false;
        std::size_t Index = 0;
        std::string Key;
    };

    int Peek() const;
    void SkipSpace();
    void Push(bool isObject);
    std::string_view KindOfNext();
    void ReadMemberName(std::string* name);
    void ScanString(std::string* decoded);
    void ScanEscape(std::string* decoded);
    unsigned ScanCodePoint();
    unsigned ScanHex4();
    /// One character beyond ASCII, well-formed.
    void ScanUtf8();
    std::string_view ScanNumber(bool& isInteger);
    void ScanLiteral(std::string_view literal);
    void SkipScalar();
    bool OpenSkipped();
    bool AfterSkippedValue();
    std::string Location() const;
    std::string Describe(std::size_t at) const;
    [[noreturn]] void Unexpected(std::string_view expected) const;
    [[noreturn]] void FailSyntax(std::string_view what) const;

    std::string_view _text;
    std::size_t _pos = 0;
    /// Objects and arrays entered and not yet left; frames past _depth are kept for their key buffers.
    std::vector<Frame> _frames;
    std::size_t _depth = 0;
    /// While skipping: per open container, whether it is an object.
    std::vector<bool> _skipping;
};

} // namespace Infrastructure::Data
