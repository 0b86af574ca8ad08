// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Turns one language's guide from Markdown into the HTML page every face
// shows: md4c renders the Markdown (GitHub's dialect, for the tables), this
// tool only wraps it in a page with the window's colours and holds the page
// to what a face can open offline.
//
//   skarnel_guide_html --lang de --title TEXT --in guide.md --out guide-de.html
//                      [--link other.md=other.html]... [--image picture.png]...
//
// The page must stand alone: a link to another guide's Markdown becomes a
// link to that guide's page, a fragment must name an id of this page, a
// picture must be one of the --image files (copied beside the page by the
// build), and anything else that would point off the page fails the build,
// except the sources the guide cites, which are ordinary web links.
#include <md4c-html.h>
#include <md4c.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "contrast.h"

namespace {

using skarnel::contrast::Rgb;

struct Options {
  std::string lang, title, in, out;
  // Empty: the stylesheet is embedded in the page. Else the page links the
  // file of that name beside it, written with it, so that a site whose
  // policy allows no inline style shows the guide as designed.
  std::string stylesheet;
  std::map<std::string, std::string> links;  // other guide's .md -> its page
  std::set<std::string> images;
};

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) throw std::runtime_error("missing value after " + arg);
    const std::string value = argv[++i];
    if (arg == "--lang") o.lang = value;
    else if (arg == "--title") o.title = value;
    else if (arg == "--in") o.in = value;
    else if (arg == "--out") o.out = value;
    else if (arg == "--image") o.images.insert(value);
    else if (arg == "--stylesheet") {
      if (value.empty() || value.find_first_of("/\\\"<>&") != std::string::npos)
        throw std::runtime_error("--stylesheet takes a file name");
      o.stylesheet = value;
    }
    else if (arg == "--link") {
      const auto eq = value.find('=');
      if (eq == std::string::npos) throw std::runtime_error("--link takes FILE.md=PAGE.html");
      o.links[value.substr(0, eq)] = value.substr(eq + 1);
    } else {
      throw std::runtime_error("unknown option " + arg);
    }
  }
  if (o.lang.empty() || o.title.empty() || o.in.empty() || o.out.empty())
    throw std::runtime_error("usage: skarnel_guide_html --lang L --title T --in FILE.md --out FILE.html "
                             "[--link A.md=B.html]... [--image FILE]... [--stylesheet FILE.css]");
  return o;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string markdownToHtml(const std::string& markdown) {
  std::string html;
  const auto append = [](const MD_CHAR* text, MD_SIZE size, void* userdata) {
    static_cast<std::string*>(userdata)->append(text, size);
  };
  // Raw HTML stays: the guide sets its anchors with <a id="...">, which
  // GitHub shows as well, and marks its worked examples in comments.
  if (md_html(markdown.data(), static_cast<MD_SIZE>(markdown.size()), append, &html, MD_DIALECT_GITHUB,
              MD_HTML_FLAG_SKIP_UTF8_BOM) != 0)
    throw std::runtime_error("md4c could not render the guide");
  return html;
}

// Comments are for those who edit the Markdown (licence lines, the marks of
// the worked examples); the reader's page does without them.
std::string withoutComments(const std::string& html) {
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t start = html.find("<!--", pos);
    if (start == std::string::npos) break;
    const std::size_t end = html.find("-->", start + 4);
    if (end == std::string::npos) throw std::runtime_error("unterminated comment in the guide");
    out.append(html, pos, start - pos);
    pos = end + 3;
    if (pos < html.size() && html[pos] == '\n' && (out.empty() || out.back() == '\n')) ++pos;
  }
  out.append(html, pos, std::string::npos);
  return out;
}

// A paragraph that opens with a picture is marked, for the stylesheet to
// give it the ordinary line height: the text browser of the Qt window
// stretches a line by the page's line-height, picture and all, which left a
// blank band of two fifths of the picture below it.
std::string withPictureParagraphs(const std::string& html) {
  static const std::regex opening("<p><img ");
  return std::regex_replace(html, opening, "<p class=\"picture\"><img ");
}

std::set<std::string> ids(const std::string& html) {
  std::set<std::string> found;
  static const std::regex id(R"re(\sid="([^"]*)")re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), id); it != std::sregex_iterator(); ++it) {
    if (!found.insert((*it)[1]).second) throw std::runtime_error("the id \"" + (*it)[1].str() + "\" is used twice");
  }
  return found;
}

// Points every link and picture at something the installed page can reach.
std::string checkedLinks(const std::string& html, const Options& o) {
  const std::set<std::string> anchors = ids(html);
  static const std::regex attribute(R"re(\s(href|src)="([^"]*)")re");
  std::string out;
  std::size_t pos = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), attribute); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    const std::string name = m[1], target = m[2];
    std::string replaced = target;
    if (name == "src") {
      if (!o.images.contains(target))
        throw std::runtime_error("the picture " + target + " is not among the guide's --image files");
    } else if (target.starts_with("#")) {
      if (!anchors.contains(target.substr(1))) throw std::runtime_error("the link " + target + " names no anchor");
    } else if (target.starts_with("https://") || target.starts_with("http://")) {
      // A cited source: the reader may follow it, the page fetches nothing.
    } else {
      const std::string file = target.substr(0, target.find('#'));
      const auto linked = o.links.find(file);
      if (linked == o.links.end()) throw std::runtime_error("the link " + target + " leads nowhere on an installed guide");
      replaced = linked->second + target.substr(file.size());
    }
    out.append(html, pos, static_cast<std::size_t>(m.position(2)) - pos);
    out += replaced;
    pos = static_cast<std::size_t>(m.position(2) + m.length(2));
  }
  out.append(html, pos, std::string::npos);
  return out;
}

std::string hex(Rgb c) {
  char s[8];
  std::snprintf(s, sizeof s, "#%02x%02x%02x", c.r, c.g, c.b);
  return s;
}

std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The window's colours: its grey face and black text, white fields, the
// results' pale yellow for what the program computes, and the blue of its
// section headings in a shade that reads on the face. A dark desktop gets the
// dark scheme the other faces use. Plain colours, no custom properties, so
// that a Qt help window reads the light scheme as well.
std::string stylesheet() {
  using namespace skarnel::contrast;
  constexpr Rgb face{212, 208, 200}, field{255, 255, 255}, infoBk{255, 255, 225};
  constexpr Rgb darkFace{32, 33, 36}, darkField{18, 18, 18}, darkText{232, 230, 227};
  const Rgb darkResult = darkResultBackground(darkField, darkText);
  const std::string heading = hex(readableShade(kBlue, face)), darkHeading = hex(readableShade(kBlue, darkFace));
  std::string css;
  css += "body{background:" + hex(face) + ";color:#000000;font-family:\"Liberation Sans\",Arial,sans-serif;"
         "line-height:1.4;margin:0 auto;padding:0 1em 2em;max-width:52em}\n";
  css += "h1,h2,h3{color:" + heading + "}\n";
  css += "a{color:" + heading + "}\n";
  css += "table{border-collapse:collapse;margin:.5em 0}\n";
  css += "th,td{border:1px solid #6e6e6e;padding:.2em .5em;text-align:left;vertical-align:top;background:" +
         hex(field) + "}\n";
  css += "th{background:" + hex(face) + "}\n";
  css += "code{background:" + hex(infoBk) + ";padding:0 .2em}\n";
  css += "img{max-width:100%;height:auto}\n";
  css += "p.picture{line-height:normal}\n";
  css += "@media (prefers-color-scheme: dark){\n";
  css += "body{background:" + hex(darkFace) + ";color:" + hex(darkText) + "}\n";
  css += "h1,h2,h3,a{color:" + darkHeading + "}\n";
  css += "th,td{background:" + hex(darkField) + ";border-color:#8a8a8a}\n";
  css += "th{background:" + hex(darkFace) + "}\n";
  css += "code{background:" + hex(darkResult) + "}\n";
  css += "}\n";
  return css;
}

std::string page(const Options& o, const std::string& body) {
  std::string out = "<!DOCTYPE html>\n<html lang=\"" + escaped(o.lang) + "\">\n<head>\n<meta charset=\"utf-8\">\n";
  // No script at all, pictures from beside the page only; the one stylesheet
  // is the page's own, in it or beside it.
  const std::string styles = o.stylesheet.empty() ? "'unsafe-inline'" : "'self'";
  out += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src 'self'; style-src " +
         styles + "; base-uri 'none'; form-action 'none'\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  out += "<meta name=\"color-scheme\" content=\"light dark\">\n";
  out += "<title>" + escaped(o.title) + "</title>\n";
  if (o.stylesheet.empty()) {
    out += "<style>\n" + stylesheet() + "</style>\n";
  } else {
    out += "<link rel=\"stylesheet\" href=\"" + escaped(o.stylesheet) + "\">\n";
  }
  out += "</head>\n<body>\n<main>\n";
  out += body;
  out += "</main>\n</body>\n</html>\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options o = parse(argc, argv);
    const std::string body = checkedLinks(withPictureParagraphs(withoutComments(markdownToHtml(readFile(o.in)))), o);
    std::ofstream out(o.out, std::ios::binary | std::ios::trunc);
    out << page(o, body);
    if (!out.flush()) throw std::runtime_error("cannot write " + o.out);
    if (!o.stylesheet.empty()) {
      const std::string path = std::filesystem::path(o.out).replace_filename(o.stylesheet).string();
      std::ofstream css(path, std::ios::binary | std::ios::trunc);
      css << stylesheet();
      if (!css.flush()) throw std::runtime_error("cannot write " + path);
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "skarnel_guide_html: " << e.what() << '\n';
    return 1;
  }
}
