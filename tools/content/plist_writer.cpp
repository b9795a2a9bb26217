/*
 * Builds a property list as one growing string. The constructor writes the header and opens the
 * root dictionary, the chained calls each add whole lines at the current depth, and finish()
 * closes the document. The free functions turn numbers, points and text into the form those lines
 * need.
 */
#include "tools/content/plist_writer.h"

#include <cmath>
#include <cstdio>

namespace content {

PlistWriter::PlistWriter() {
    text_ =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    beginDict();
}

void PlistWriter::line(std::string_view text) {
    // Begin and end calls must balance: a negative depth would turn into a huge tab count here.
    text_.append(static_cast<std::size_t>(depth_), '\t');
    text_.append(text);
    text_.push_back('\n');
}

PlistWriter& PlistWriter::key(std::string_view name) {
    line("<key>" + xmlEscaped(name) + "</key>");
    return *this;
}

PlistWriter& PlistWriter::string(std::string_view value) {
    line("<string>" + xmlEscaped(value) + "</string>");
    return *this;
}

PlistWriter& PlistWriter::integer(long long value) {
    line("<integer>" + std::to_string(value) + "</integer>");
    return *this;
}

PlistWriter& PlistWriter::real(double value) {
    line("<real>" + number(value) + "</real>");
    return *this;
}

PlistWriter& PlistWriter::boolean(bool value) {
    line(value ? "<true/>" : "<false/>");
    return *this;
}

PlistWriter& PlistWriter::beginDict() {
    line("<dict>");
    ++depth_;
    return *this;
}

PlistWriter& PlistWriter::endDict() {
    // The depth drops before the line is written, so the closing tag lines up with its opening
    // one.
    --depth_;
    line("</dict>");
    return *this;
}

PlistWriter& PlistWriter::beginArray() {
    line("<array>");
    ++depth_;
    return *this;
}

PlistWriter& PlistWriter::endArray() {
    --depth_;
    line("</array>");
    return *this;
}

// Closes whatever is open as a dictionary, so arrays must be ended by the caller. Call it once,
// since the closing tag is added to the stored text.
std::string PlistWriter::finish() {
    while (depth_ > 0) endDict();
    text_ += "</plist>\n";
    return text_;
}

std::string number(double value) {
    if (std::abs(value) < 5e-7) value = 0;  // no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The point stops the zero trimming, so 100 goes from "100.000000" to "100." and then "100",
    // keeping its own zeros.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string pointText(double x, double y) { return "{" + number(x) + ", " + number(y) + "}"; }

std::string rectText(double x, double y, double w, double h) {
    return "{" + pointText(x, y) + ", " + pointText(w, h) + "}";
}

std::string xmlEscaped(std::string_view text) {
    std::string out;
    // Each character is looked at once, so the ampersands of the added entities are not escaped
    // again.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

}  // namespace content
