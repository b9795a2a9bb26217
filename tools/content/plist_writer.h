#pragma once
// XML property lists written one element per line, tab-indented: the form both the level reader
// (which classifies whole lines) and the sprite-sheet reader accept.

#include <string>
#include <string_view>

namespace content {

class PlistWriter {
public:
    PlistWriter();

    // In a dictionary every value is preceded by key(); in an array values follow one another.
    PlistWriter& key(std::string_view name);
    PlistWriter& string(std::string_view value);
    PlistWriter& integer(long long value);
    PlistWriter& real(double value);
    PlistWriter& boolean(bool value);
    PlistWriter& beginDict();
    PlistWriter& endDict();
    PlistWriter& beginArray();
    PlistWriter& endArray();

    // Convenience: key followed by a value.
    PlistWriter& entry(std::string_view name, std::string_view value) { return key(name).string(value); }
    PlistWriter& entry(std::string_view name, const char* value) { return key(name).string(value); }
    PlistWriter& entryInt(std::string_view name, long long value) { return key(name).integer(value); }
    PlistWriter& entryReal(std::string_view name, double value) { return key(name).real(value); }
    PlistWriter& entryBool(std::string_view name, bool value) { return key(name).boolean(value); }

    // Closes the root dictionary and the document.
    std::string finish();

private:
    void line(std::string_view text);

    std::string text_;
    int depth_ = 0;
};

// Numbers as short, locale-free text ("12", "0.5", "-3.25").
std::string number(double value);
std::string pointText(double x, double y);
std::string rectText(double x, double y, double w, double h);
// Text escaped for an XML element.
std::string xmlEscaped(std::string_view text);

}  // namespace content
