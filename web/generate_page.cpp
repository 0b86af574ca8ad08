// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the page from the window's layout table and the accessible names,
// so the page cannot drift from the window: run as
//   generate_page html  > index.html
//   generate_page css   > layout.css   (places, sizes, fonts and colours;
//                                       the build writes it into the page)
//   generate_page contract > contract.js  (the names page.js shares with
//                                       this page and the module; the build
//                                       puts it before page.js)
//   generate_page manifest-de > manifest-de.webmanifest   (and manifest-en)
//
// One document serves both screens. On a wide one every control sits where
// the window has it; on a narrow one (a phone) the same controls fall into one
// column, grouped into the window's three blocks (between its vertical
// separators) for the input and a block for the results after "rechnen". The
// reading order inside a block is the window's, top to bottom and left to
// right; the keyboard's order on the wide screen is the table's tab order,
// which the page's script follows from the data-tab of each control.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accessible_names.h"
#include "contrast.h"
#include "dispatch.h"
#include "form_actions.h"
#include "form_controller.h"
#include "form.h"
#include "form1_layout.h"
#include "help_sections.h"
#include "page_contract.h"
#include "pressed.h"
#include "preferences.h"
#include "text.h"
#include "texts.h"

namespace {

using namespace skarnel;
using layout::Control;
using layout::Kind;
using web::classesCaption;
using web::inputHeading;
using web::resultHeading;
using web::sectionHeadings;

std::string str(std::string_view s) { return std::string(s); }
// A data- attribute by its dataset name (headingRow: data-heading-row).
std::string dataAttribute(std::string_view name) {
  std::string out = "data-";
  for (const char c : name) {
    if (c >= 'A' && c <= 'Z') {
      out += '-';
      out += static_cast<char>(c - 'A' + 'a');
    } else {
      out += c;
    }
  }
  return out;
}
std::string attribute(std::string_view name, std::string_view value) {
  return " " + str(name) + "=\"" + str(value) + "\"";
}

// The background behind the window's controls (clBtnFace), of the fields,
// of the results (clInfoBk), as designed; the dark scheme's are our own.
constexpr contrast::Rgb kFace{212, 208, 200};
constexpr contrast::Rgb kInfoBk{255, 255, 225};
constexpr contrast::Rgb kDarkFace{32, 33, 36};
constexpr contrast::Rgb kDarkField{18, 18, 18};
constexpr contrast::Rgb kDarkText{232, 230, 227};

// The page's own files only, the compiling of its WebAssembly module and the
// one style written into the page, allowed by its digest (scripts/build-web.sh
// puts the style and its digest in); the server of scripts/build-web.sh sends
// the same as a header, read from here.
constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' @STYLE-DIGEST@; img-src 'self'; "
    "connect-src 'self'; manifest-src 'self'; worker-src 'self'; object-src 'none'; base-uri 'none'; "
    "form-action 'none'";

// The width from which the page shows the window as designed: the window's
// client area and a margin on each side.
constexpr int kWideFrom = 940;

std::string utf8(std::u16string_view s) { return text::toUtf8(s); }

// The form as it opens for a visitor in German and metric units (FormCreate
// and the first activation run by the controller), written into the page, so
// that the page drawn before its module is ready is the page the module then
// takes over: a visitor may read it and type into it meanwhile.
class NoView final : public FormView {
 public:
  void setText(Edit, std::string_view) override {}
  void setEnabled(Edit, bool) override {}
  void setVisible(Edit, bool) override {}
  void setChecked(CheckBox, bool) override {}
  void setCaptionColour(CheckBox, Colour) override {}
  void setCaption(const layout::Control&, std::string_view) override {}
  void setAccessibleName(const layout::Control&, std::string_view, std::string_view) override {}
  void setToolTip(const layout::Control&, std::string_view) override {}
  void setWindowTitle(std::string_view) override {}
  void setChoices(const menu::Choices&) override {}
};

class NoErrors final : public ErrorDisplay {
 public:
  void showError(std::string_view) override {}
};

const FormController& opened() {
  static NoView view;
  static NoErrors errors;
  static FormController controller(view, errors, FormatSettings{});
  static const bool run = [] {
    controller.created();
    controller.activated();
    return true;
  }();
  static_cast<void>(run);
  return controller;
}


std::string escaped(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string hex(contrast::Rgb c) {
  char out[8];
  std::snprintf(out, sizeof out, "#%02x%02x%02x", c.r, c.g, c.b);
  return out;
}

// The parts of a caption that runs of two or more blanks set over the blocks
// beneath it.
std::vector<std::string> parts(std::u16string_view caption) {
  std::vector<std::string> out;
  std::size_t start = caption.find_first_not_of(u' ');
  while (start != std::u16string_view::npos) {
    std::size_t end = caption.find(u"  ", start);
    std::u16string_view part = caption.substr(start, end == std::u16string_view::npos ? end : end - start);
    while (!part.empty() && part.back() == u' ') part.remove_suffix(1);
    out.push_back(utf8(part));
    start = end == std::u16string_view::npos ? end : caption.find_first_not_of(u' ', end);
  }
  return out;
}

// The vertical separators of the window divide it into its blocks: the left
// edges of the tall group boxes, in order.
std::vector<int> blockEdges() {
  std::vector<int> edges;
  for (const Control& c : layout::kForm1) {
    if (c.kind == Kind::TGroupBox && c.height > c.width &&
        std::find(edges.begin(), edges.end(), c.left) == edges.end()) {
      edges.push_back(c.left);
    }
  }
  std::sort(edges.begin(), edges.end());
  return edges;
}

int blockOf(const Control& c) {
  const std::vector<int> edges = blockEdges();
  return static_cast<int>(std::upper_bound(edges.begin(), edges.end(), c.left) - edges.begin());
}

const Control& rechnen() { return web::computingButton(); }
const Control& loeschen() { return layout::row(Button::Button2); }
bool isResultPart(const Control& c) { return c.top > rechnen().top; }

// The field a label is a label of, if any: the first field whose caption,
// unit or raised digit it is (a caption over both EWD columns goes with the
// field it labels first).
std::optional<Edit> fieldOf(const Control& label) {
  std::optional<Edit> first;
  for (int i = 0; i < kEditCount; ++i) {
    const Edit e = editAt(i);
    const names::FieldLabels labels = names::labelsOf(e);
    for (const Control* l : labels.labels) {
      if (l != &label) continue;
      if (names::isLabelOf(*l, e)) return e;
      if (!first) first = e;
    }
  }
  return first;
}

const ClimbClass* climbClassOfBox(const Control& c) {
  for (const ClimbClass& k : kClimbClasses) {
    if (c.kind == Kind::TCheckBox && k.box == layout::checkBoxOf(c)) return &k;
  }
  return nullptr;
}
const ClimbClass* climbClassOfButton(const Control& c) {
  for (const ClimbClass& k : kClimbClasses) {
    if (c.kind == Kind::TButton && k.button == layout::buttonOf(c)) return &k;
  }
  return nullptr;
}

std::string cls(const Control& c) {
  std::string out = "c";
  if (c.colour == layout::clBlue) out += " heading";
  if (web::kindOf(c) == web::RowKind::SpreadLabel) out += " spread";
  return out;
}

std::string labelHtml(const Control& c) {
  std::string inner;
  if (c.caption.find(u"  ") != std::u16string_view::npos) {
    for (const std::string& p : parts(c.caption)) inner += "<span>" + escaped(p) + "</span>";
  } else {
    inner = escaped(utf8(c.caption));
  }
  const std::optional<Edit> field = &c == &sectionHeadings() ? std::nullopt : fieldOf(c);
  const std::string name(c.name);
  // A raised "2" names the unit it follows and that unit's designed caption:
  // the page's script moves it by how much the shown caption differs.
  std::string follows;
  for (const layout::Superscript& s : layout::kSuperscripts) {
    if (s.raised != c.name) continue;
    follows = attribute(dataAttribute(web::data::kFollows), s.unit) +
              attribute(dataAttribute(web::data::kDesigned), escaped(utf8(layout::row(s.unit).caption)));
  }
  if (&c == &inputHeading() || &c == &resultHeading()) {
    return "<h2 id=\"" + name + "\" class=\"" + cls(c) + "\">" + inner + "</h2>\n";
  }
  if (field) {
    return "<label id=\"" + name + "\" for=\"Edit" + std::to_string(index(*field) + 1) + "\" class=\"" + cls(c) +
           " dl\"" + follows + ">" + inner + "</label>\n";
  }
  // The headings over the blocks are the blocks' legends once more: read once.
  const std::string hidden =
      &c == &sectionHeadings() || c.caption.find(u"  ") != std::u16string_view::npos ? " aria-hidden=\"true\"" : "";
  return "<span id=\"" + name + "\" class=\"" + cls(c) + "\"" + hidden + follows + ">" + inner + "</span>\n";
}

std::string tab(const Control& c) { return attribute(dataAttribute(web::data::kTab), std::to_string(c.tabOrder)); }

std::string controlHtml(const Control& c) {
  const std::string name(c.name);
  switch (c.kind) {
    case Kind::TLabel:
      return labelHtml(c);
    case Kind::TEdit: {
      const Edit e = layout::editOf(c);
      std::string out;
      // Named within its group: the results stand in a group named by their
      // heading, which a screen reader says once on entering it, not again
      // with every result.
      const std::string fieldName = escaped(names::fieldInGroup(e));
      // On a phone each field is captioned with the name a screen reader
      // says for it, since the window's captions and units stand apart.
      out += "<label class=\"" + str(web::cls::kPhone) + "\" for=\"" + name + "\" aria-hidden=\"true\">" + fieldName + "</label>\n";
      // The field and, over it, what it shows while it is not being edited
      // and its text does not fit: the text in a smaller font or rounded to
      // the digits that fit (the page's script writes it). The field keeps the whole
      // text, for copying, for a screen reader and for the next run.
      out += "<span id=\"" + name + str(web::suffix::kFieldBox) + "\" class=\"c field\">";
      // A result's name is also what is said of it after "rechnen", where
      // the heading is said once before the results.
      const std::string result =
          c.colour == layout::clInfoBk ? " class=\"result\"" + attribute(dataAttribute(web::data::kSaid), fieldName)
                                       : std::string();
      out += "<input id=\"" + name + "\"" + result +
             " type=\"text\" inputmode=\"decimal\" autocomplete=\"off\" spellcheck=\"false\" aria-label=\"" +
             fieldName + "\"";
      const std::string description = names::fieldDescription(e);
      if (!description.empty()) out += attribute("aria-describedby", name + str(web::suffix::kDescription));
      const FormController& form = opened();
      if (!form.text(e).empty()) out += " value=\"" + escaped(form.text(e)) + "\"";
      if (!form.enabled(e)) out += " disabled";
      if (!form.visible(e)) out += " hidden";
      out += tab(c) + "><span class=\"" + str(web::cls::kShown) + "\" aria-hidden=\"true\"></span></span>\n";
      if (!description.empty()) {
        out += "<span id=\"" + name + str(web::suffix::kDescription) + "\" hidden>" + escaped(description) + "</span>\n";
      }
      return out;
    }
    case Kind::TButton: {
      const Button b = layout::buttonOf(c);
      const std::string spoken = escaped(names::button(b));
      const int pressed = web::pressed(opened(), b);
      const std::string state =
          pressed < 0 ? std::string() : std::string(" aria-pressed=\"") + (pressed == 1 ? "true" : "false") + "\"";
      if (const ClimbClass* k = climbClassOfButton(c)) {
        const std::string ticked = opened().checked(k->box) ? " " + str(web::cls::kTicked) : "";
        return "<button id=\"" + name + "\" class=\"c class" + ticked + "\" type=\"button\"" +
               attribute(dataAttribute(web::data::kBox), std::to_string(index(k->box) + 1)) + " aria-label=\"" + spoken +
               "\" title=\"" + spoken + "\"" + tab(c) + state + "></button>\n";
      }
      if (web::kindOf(c) == web::RowKind::ModeButton) {
        return "<button id=\"" + name + "\" class=\"c mode\" type=\"button\" title=\"" + spoken + "\"" + tab(c) +
               state + "><span class=\"" + str(web::cls::kCaption) + "\">" + spoken + "</span></button>\n";
      }
      return "<button id=\"" + name + "\" class=\"" + cls(c) + " wide\" type=\"button\"" + tab(c) + ">" +
             escaped(utf8(c.caption)) + "</button>\n";
    }
    case Kind::TCheckBox: {
      const CheckBox b = layout::checkBoxOf(c);
      const std::string spoken = names::classBox(b);
      const bool selected = opened().captionColour(b) == Colour::Red;
      std::string out = "<input id=\"" + name + "\" class=\"c\" type=\"checkbox\"";
      if (!spoken.empty()) out += " aria-label=\"" + escaped(spoken) + "\"";
      if (opened().checked(b)) out += " checked";
      // The selected class is said as the current one of its group.
      if (selected) out += " aria-current=\"true\"";
      out += tab(c) + ">\n";
      out += "<label id=\"" + name + str(web::suffix::kCaption) + "\" for=\"" + name + "\" class=\"c box" +
             (selected ? " " + str(web::cls::kSelected) : "") +
             "\">" + escaped(utf8(c.caption)) + "</label>\n";
      return out;
    }
    case Kind::TGroupBox:
      return "<hr id=\"" + name + "\" class=\"c\">\n";
  }
  return {};
}

// The place of a control in the reading order of its block: a field goes
// with its caption, so it is read where its caption stands.
struct Item {
  int top, left;
  std::string html;
};

std::string block(int blockIndex, bool results) {
  std::vector<Item> items;
  std::vector<const Control*> classBoxes, classButtons;
  for (const Control& c : layout::kForm1) {
    if (&c == &sectionHeadings() || &c == &inputHeading() || &c == &resultHeading() || &c == &rechnen() ||
        &c == &loeschen()) {
      continue;
    }
    if (blockOf(c) != blockIndex || isResultPart(c) != results) continue;
    if (c.kind == Kind::TLabel && fieldOf(c)) continue;  // placed with its field
    if (climbClassOfBox(c)) {
      classBoxes.push_back(&c);
      continue;
    }
    if (climbClassOfButton(c)) {
      classButtons.push_back(&c);
      continue;
    }
    if (&c == &classesCaption()) continue;
    if (c.kind == Kind::TEdit) {
      const Edit e = layout::editOf(c);
      const names::FieldLabels labels = names::labelsOf(e);
      std::string before, after;
      int top = c.top, left = c.left;
      for (const Control* l : labels.labels) {
        if (l == nullptr || fieldOf(*l) != e) continue;
        if (l->left < c.left) {
          before += labelHtml(*l);
          left = std::min(left, l->left);
        } else {
          after += labelHtml(*l);
        }
      }
      items.push_back({top, left, "<div class=\"row\">\n" + before + controlHtml(c) + after + "</div>\n"});
      continue;
    }
    items.push_back({c.top, c.left, controlHtml(c)});
  }
  if (!classBoxes.empty()) {
    // The classes as one group, its boxes in tab order, then their buttons.
    const Control& caption = classesCaption();
    std::string html =
        "<fieldset class=\"classes\" aria-labelledby=\"" + std::string(caption.name) + "\">\n" + labelHtml(caption);
    for (const Control* c : classBoxes) html += controlHtml(*c);
    for (const Control* c : classButtons) html += controlHtml(*c);
    items.push_back({caption.top, caption.left, html + "</fieldset>\n"});
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
  std::string out;
  for (const Item& i : items) out += i.html;
  return out;
}

// A text of the table in both languages: German, the page's first words,
// inside the element, each language in its own attribute (data-de, data-en)
// for the page's script to put in when the language changes.
std::string bilingual(const std::string& tag, const std::string& attributes,
                      std::string (*words)(Language language)) {
  std::string langs;
  for (const Language l : {Language::German, Language::English}) {
    langs += " data-" + std::string(texts::languageTag(l)) + "=\"" + escaped(words(l)) + "\"";
  }
  return "<" + tag + attributes + langs + ">" + escaped(words(Language::German)) + "</" + tag + ">";
}

template <texts::Id id>
std::string menuWords(Language language) {
  return texts::withoutMnemonic(texts::text(id, language));
}

template <texts::Id id>
std::string plainWords(Language language) {
  return std::string(texts::text(id, language));
}

std::string aboutWords(Language language) { return texts::aboutText(language, SKARNEL_VERSION, texts::kSourceAddress); }

// A radio of the menu: its value is the choice as stored ("language=en").
std::string radio(std::string_view id, std::string_view key, std::string_view value,
                  std::string (*words)(Language language)) {
  const std::string name(key);
  return "<span class=\"item\"><input type=\"radio\" id=\"" + std::string(id) + "\" name=\"" + name +
         "\" value=\"" + name + "=" + std::string(value) + "\">" +
         bilingual("label", " for=\"" + std::string(id) + "\"", words) + "</span>\n";
}

// The menu above the window: the language and the units as two groups of
// radios under "Ansicht", the guide and the About box under "Hilfe". Plain
// controls, so that the keyboard and a screen reader take them as any
// page's: Tab to a group, arrows within it.
std::string menuBar() {
  using texts::Id;
  using namespace preferences;
  std::string out = "<nav" + attribute("id", web::id::kBar) + ">\n<fieldset id=\"menuView\">";
  out += bilingual("legend", "", menuWords<Id::MenuView>) + "\n";
  out += "<span class=\"group\">" + radio("choiceGerman", kLanguageKey, stored(Language::German),
                                           menuWords<Id::MenuGerman>) +
         radio("choiceEnglish", kLanguageKey, stored(Language::English), menuWords<Id::MenuEnglish>) + "</span>\n";
  out += "<span class=\"group\">" + radio("choiceMetric", kUnitsKey, stored(UnitSystem::Metric),
                                           menuWords<Id::MenuMetric>) +
         radio("choiceImperial", kUnitsKey, stored(UnitSystem::Imperial), menuWords<Id::MenuImperial>) +
         "</span>\n";
  out += "<span class=\"group\">" + radio("choiceNiCd", kPackKey, stored(Chemistry::NiCdNiMH), menuWords<Id::MenuNiCd>) +
         radio("choiceLiPo", kPackKey, stored(Chemistry::LiPo), menuWords<Id::MenuLiPo>) +
         radio("choiceLiFePO4", kPackKey, stored(Chemistry::LiFePO4), menuWords<Id::MenuLiFePO4>) +
         radio("choiceLiIon", kPackKey, stored(Chemistry::LiIon), menuWords<Id::MenuLiIon>) + "</span>\n</fieldset>\n";
  out += "<fieldset id=\"menuHelp\">" + bilingual("legend", "", menuWords<Id::MenuHelp>) + "\n";
  out += bilingual("button", attribute("id", web::id::kOpenGuide) + " type=\"button\" aria-keyshortcuts=\"F1\"", menuWords<Id::MenuGuide>) +
         "\n";
  out += bilingual("button", attribute("id", web::id::kOpenAbout) + " type=\"button\"", menuWords<Id::MenuAbout>) + "\n";
  out += "</fieldset>\n</nav>\n";
  return out;
}

// The About box: version, licence, the source's address, and the guide.
std::string aboutBox() {
  using texts::Id;
  std::string out = "<dialog" + attribute("id", web::id::kAboutBox) + " aria-labelledby=\"aboutTitle\" aria-describedby=\"aboutText\">\n";
  out += bilingual("h2", " id=\"aboutTitle\"", plainWords<Id::AboutTitle>) + "\n";
  out += bilingual("p", " id=\"aboutText\"", aboutWords) + "\n";
  out += "<p>" + bilingual("a", attribute("id", web::id::kAboutGuide) + " href=\"" + std::string(help::guidePage(Language::German)) + "\"",
                           plainWords<Id::AboutGuide>) +
         "</p>\n";
  out += "<button" + attribute("id", web::id::kAboutOk) + " type=\"button\">OK</button>\n</dialog>\n";
  return out;
}

std::string html() {
  const layout::Window& w = layout::kForm1Window;
  const std::string title = escaped(utf8(w.caption));
  // The error box is captioned with the program's title, from the file the
  // program is loaded from, as on the desktop.
  const std::string errorTitle = escaped(utf8(text::applicationTitle(u"skarnel.wasm", [](std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return out;
  })));
  const std::vector<std::string> legends = parts(sectionHeadings().caption);
  const int blocks = static_cast<int>(blockEdges().size()) + 1;
  if (static_cast<int>(legends.size()) != blocks) {
    std::fputs("generate_page: the headings do not match the blocks of the window\n", stderr);
    std::exit(1);
  }

  std::string out;
  out +=
      "<!DOCTYPE html>\n<!-- SPDX-FileCopyrightText: The Skarnel developers -->\n"
      "<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n";
  out += "<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<meta http-equiv=\"Content-Security-Policy\" content=\"" + escaped(kContentSecurityPolicy) + "\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  out += "<meta name=\"color-scheme\" content=\"light dark\">\n";
  out += "<meta name=\"description\" content=\"" + escaped(SKARNEL_DESCRIPTION) + "\">\n";
  out += "<title>" + title + "</title>\n";
  out += "<link" + attribute("id", web::id::kManifest) + " rel=\"manifest\" href=\"manifest-de.webmanifest\">\n";
  out += "<link rel=\"icon\" href=\"icon.svg\" type=\"image/svg+xml\">\n";
  out += "<link rel=\"apple-touch-icon\" href=\"icon-192.png\">\n";
  // The module is asked for at once, beside everything else the page needs,
  // so that it has arrived when the page's script compiles it (as it
  // streams: the server sends it as application/wasm); the script's own
  // request is then answered by this one.
  out += "<link rel=\"preload\" href=\"skarnel.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin>\n";
  // The style, written into the page by the build (its digest allowed by the
  // policy), so that nothing is fetched before the first paint.
  out += "<style>@STYLE@</style>\n";
  // One script: the module's loader and the page's own in one file (the
  // build joins them), one request fewer before the page can start.
  out += "<script src=\"page.js\" defer></script>\n";
  out += "</head>\n<body>\n";
  out += menuBar();
  // The parts of the headings' caption are the blocks' legends.
  out += "<main" + attribute("id", web::id::kForm) + ">\n<h1 class=\"vh\">" + title + "</h1>\n";
  out += labelHtml(sectionHeadings());
  out += labelHtml(inputHeading());
  for (int b = 0; b < blocks; ++b) {
    out += "<fieldset class=\"" + str(web::cls::kSection) + "\" id=\"section" + std::to_string(b + 1) + "\">\n<legend>" +
           escaped(legends[static_cast<std::size_t>(b)]) + "</legend>\n" + block(b, false) + "</fieldset>\n";
  }
  out += controlHtml(rechnen());
  out += labelHtml(resultHeading());
  out += "<fieldset class=\"" + str(web::cls::kSection) + "\" id=\"results\" aria-labelledby=\"" + std::string(resultHeading().name) + "\">\n";
  for (int b = 0; b < blocks; ++b) out += block(b, true);
  out += "</fieldset>\n";
  // What a screen reader says after "rechnen": the results in words.
  out += "<div" + attribute("id", web::id::kAnnouncement) + " class=\"vh\" role=\"status\"" +
         attribute(dataAttribute(web::data::kHeading), escaped(names::label(resultHeading()))) + "></div>\n";
  out += controlHtml(loeschen());
  out += "</main>\n";
  out +=
      "<dialog" + attribute("id", web::id::kErrorBox) + " aria-labelledby=\"errorTitle\"" +
      attribute("aria-describedby", web::id::kErrorMessage) + ">\n<h2 id=\"errorTitle\">" + errorTitle + "</h2>\n<p" +
      attribute("id", web::id::kErrorMessage) + "></p>\n<button" + attribute("id", web::id::kErrorOk) +
      " type=\"button\">OK</button>\n</dialog>\n";
  out += aboutBox();
  out += "</body>\n</html>\n";
  return out;
}

std::string px(int v) { return std::to_string(v) + "px"; }

std::string css() {
  using namespace contrast;
  // The dark results: the same yellow tint of the fields' background as the
  // desktop window's on a dark desktop.
  const Rgb darkResult = darkResultBackground(kDarkField, kDarkText);
  std::string out =
      "/* SPDX-FileCopyrightText: The Skarnel developers */\n"
      "/* SPDX-License-Identifier: GPL-3.0-or-later */\n"
      "/* Written by generate_page from the window's layout table. */\n";
  // The designed red and blue do not stand out enough from the window's grey
  // to be read by everyone: both schemes take readable shades of them.
  out += ":root{--face:" + hex(kFace) + ";--text:#000000;--field:#ffffff;--result:" + hex(kInfoBk) +
         ";--heading:" + hex(readableShade(kBlue, kFace)) + ";--selected:" + hex(readableShade(kRed, kFace)) +
         ";--button:#e4e1db;--line:#6e6e6e}\n";
  out += "@media (prefers-color-scheme: dark){:root{--face:" + hex(kDarkFace) + ";--text:" + hex(kDarkText) +
         ";--field:" + hex(kDarkField) + ";--result:" + hex(darkResult) +
         ";--heading:" + hex(readableShade(kBlue, kDarkFace)) + ";--selected:" + hex(readableShade(kRed, kDarkFace)) +
         ";--button:#303134;--line:#8a8a8a}}\n";

  const layout::Window& w = layout::kForm1Window;
  // A text too long for its field is drawn smaller, down to the size of the
  // smallest lines of text the window sets (the measuring advice), as a share
  // of the window's font; below that it is cut.
  char least[16];
  std::snprintf(least, sizeof least, "%.3f",
                static_cast<double>(layout::row("Label44").font.pixels) / static_cast<double>(w.fontPixels));
  out += std::string(":root{--least-font:") + least + "}\n";
  out += "@media (min-width: " + std::to_string(kWideFrom) + "px){\n";
  out +=
      "#Form1{width:" + px(w.clientWidth) + ";height:" + px(w.clientHeight) + ";font-size:" + px(w.fontPixels) + "}\n";
  for (const Control& c : layout::kForm1) {
    const std::string id = "#" + std::string(c.name);
    std::string font;
    if (c.font.pixels != 0) font += "font-size:" + px(c.font.pixels) + ";";
    if (c.font.bold) font += "font-weight:bold;";
    switch (c.kind) {
      case Kind::TLabel:
        out += id + "{left:" + px(c.left) + ";top:" + px(c.top) + ";" + font;
        // A caption set out with blanks keeps its designed width.
        if (c.caption.find(u"  ") != std::u16string_view::npos) out += "width:" + px(c.width) + ";";
        out += "}\n";
        break;
      case Kind::TCheckBox:
        // The square at the box's left, the caption after it, both on the
        // box's own background.
        out += id + "{left:" + px(c.left + 2) + ";top:" + px(c.top + 2) + "}\n";
        out += id + str(web::suffix::kCaption) + "{left:" + px(c.left) + ";top:" + px(c.top) + ";width:" + px(c.width) +
               ";height:" + px(c.height) + ";" + font + "}\n";
        break;
      case Kind::TEdit:
        // The field's place and size are its box's, which it fills.
        out += id + str(web::suffix::kFieldBox) + "{left:" + px(c.left) + ";top:" + px(c.top) + ";width:" + px(c.width) +
               ";height:" + px(c.height) + ";" + font + "}\n";
        break;
      default:
        out += id + "{left:" + px(c.left) + ";top:" + px(c.top) + ";width:" + px(c.width) + ";height:" + px(c.height) +
               ";" + font + "}\n";
    }
  }
  out += "}\n";
  // On a phone each class button stands before its box's caption, in the
  // row of its class.
  out += "@media (max-width: " + std::to_string(kWideFrom - 1) + ".98px){\n";
  // The caption of the classes heads their rows.
  out += "#" + std::string(classesCaption().name) + "{grid-row:1;grid-column:1 / -1}\n";
  int rowIndex = 2;
  for (const ClimbClass& k : kClimbClasses) {
    const std::string r = std::to_string(rowIndex++);
    const std::string box = std::to_string(index(k.box) + 1);
    out += "#CheckBox" + box + ",#Button" + std::to_string(index(k.button) + 1) + "{grid-row:" + r +
           ";grid-column:1}\n#CheckBox" + box + str(web::suffix::kCaption) + "{grid-row:" + r + ";grid-column:2}\n";
  }
  out += "}\n";
  return out;
}

// The page's script's half of page_contract.h, and what it needs of the
// layout: the rows' kinds and the guide's section of each, the fields, boxes
// and buttons in the module's numbering, which button computes and from
// which width the window shows as designed. A classic script declaring one
// constant, which the build puts before page.js in the same file: nothing
// more to fetch, cache or allow.
std::string contract() {
  const auto object = [](std::initializer_list<std::string_view> names) {
    std::string out = "{";
    for (const std::string_view n : names) out += (out.size() > 1 ? "," : "") + web::json(n) + ":" + web::json(n);
    return out + "}";
  };
  const auto group = [](std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
    std::string out = "{";
    for (const auto& [name, value] : entries) {
      out += (out.size() > 1 ? "," : "") + web::json(name) + ":" + web::json(value);
    }
    return out + "}";
  };
  std::string kinds;
  for (const web::RowKind k : {web::RowKind::Field, web::RowKind::Box, web::RowKind::ClassButton,
                               web::RowKind::ModeButton, web::RowKind::Button, web::RowKind::Label,
                               web::RowKind::SpreadLabel, web::RowKind::Separator}) {
    kinds += (kinds.empty() ? "" : ",") + web::json(web::kindName(k)) + ":" + web::json(web::kindName(k));
  }
  std::string rows;
  std::string sections;
  std::string fields;
  std::string boxes;
  std::string buttons;
  for (const Control& c : layout::kForm1) {
    rows += (rows.empty() ? "" : ",") + web::json(c.name) + ":" + web::json(web::kindName(web::kindOf(c)));
    sections += web::json(c.name) + ":" + web::json(help::anchorFor(c.name)) + ",";
  }
  sections += "\"\":" + web::json(help::anchorFor(""));
  for (int i = 0; i < kEditCount; ++i) fields += (i ? "," : "") + web::json(layout::row(editAt(i)).name);
  for (int i = 0; i < kCheckBoxCount; ++i) boxes += (i ? "," : "") + web::json(layout::row(checkBoxAt(i)).name);
  for (int i = 0; i < kButtonCount; ++i) buttons += (i ? "," : "") + web::json(layout::row(buttonAt(i)).name);
  using namespace web;
  std::string out =
      "// SPDX-FileCopyrightText: The Skarnel developers\n"
      "// SPDX-License-Identifier: GPL-3.0-or-later\n"
      "// Written by generate_page from web/page_contract.h and the layout table.\n"
      "'use strict';\n"
      "const skarnelContract = Object.freeze({\n";
  out += "id:" + group({{"form", web::id::kForm}, {"bar", web::id::kBar}, {"manifest", web::id::kManifest},
                        {"announcement", web::id::kAnnouncement}, {"errorBox", web::id::kErrorBox},
                        {"errorMessage", web::id::kErrorMessage}, {"errorOk", web::id::kErrorOk}, {"aboutBox", web::id::kAboutBox},
                        {"aboutGuide", web::id::kAboutGuide}, {"aboutOk", web::id::kAboutOk}, {"openGuide", web::id::kOpenGuide},
                        {"openAbout", web::id::kOpenAbout}}) +
         ",\n";
  out += "suffix:" + group({{"caption", web::suffix::kCaption}, {"description", web::suffix::kDescription},
                            {"fieldBox", web::suffix::kFieldBox}}) +
         ",\n";
  out += "cls:" + group({{"fitted", web::cls::kFitted}, {"selected", web::cls::kSelected}, {"ticked", web::cls::kTicked},
                         {"shown", web::cls::kShown}, {"caption", web::cls::kCaption}, {"phone", web::cls::kPhone},
                         {"section", web::cls::kSection}}) +
         ",\n";
  out += "data:" + group({{"tab", web::data::kTab}, {"box", web::data::kBox}, {"follows", web::data::kFollows},
                          {"designed", web::data::kDesigned}, {"said", web::data::kSaid}, {"heading", web::data::kHeading},
                          {"ready", web::data::kReady}}) +
         ",\n";
  out += "key:" + object({key::kLanguage, key::kTitle, key::kGuide, key::kChoices, key::kHeading, key::kError,
                          key::kRows, key::kId, key::kText, key::kEnabled, key::kVisible, key::kChecked,
                          key::kSelected, key::kPressed, key::kCaption, key::kName, key::kDescription, key::kTip,
                          key::kInGroup}) +
         ",\n";
  out += "kind:{" + kinds + "},\n";
  out += "rows:{" + rows + "},\n";
  out += "sections:{" + sections + "},\n";
  out += "fields:[" + fields + "],\nboxes:[" + boxes + "],\nbuttons:[" + buttons + "],\n";
  out += "computes:" + web::json(computingButton().name) + ",\n";
  out += "legendsRow:" + web::json(sectionHeadings().name) + ",\n";
  out += "wideFrom:" + std::to_string(kWideFrom) + ",\n";
  return out + "});\n";
}

// The web app manifest of one language: the page links the one of the
// language it shows, so that an installed page is described in the user's
// words. The name is the program's in every language.
std::string manifest(Language language) {
  const std::string face = hex(kFace);
  std::string out = "{\n";
  out += "  \"name\": " + web::json(utf8(layout::kForm1Window.caption)) + ",\n";
  out += "  \"short_name\": " + web::json(utf8(layout::kForm1Window.caption)) + ",\n";
  out += "  \"description\": " + web::json(texts::text(texts::Id::LauncherGenericName, language)) + ",\n";
  out += "  \"lang\": " + web::json(texts::languageTag(language)) + ",\n";
  out += "  \"start_url\": \".\",\n  \"scope\": \".\",\n  \"display\": \"standalone\",\n";
  out += "  \"background_color\": \"" + face + "\",\n  \"theme_color\": \"" + face + "\",\n";
  out +=
      "  \"icons\": [\n"
      "    {\"src\": \"icon-192.png\", \"sizes\": \"192x192\", \"type\": \"image/png\"},\n"
      "    {\"src\": \"icon-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\"},\n"
      "    {\"src\": \"icon.svg\", \"sizes\": \"any\", \"type\": \"image/svg+xml\"}\n"
      "  ]\n}\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "html") {
    std::fputs(html().c_str(), stdout);
  } else if (what == "contract") {
    std::fputs(contract().c_str(), stdout);
  } else if (what == "css") {
    std::fputs(css().c_str(), stdout);
  } else if (what == "manifest-de") {
    std::fputs(manifest(Language::German).c_str(), stdout);
  } else if (what == "manifest-en") {
    std::fputs(manifest(Language::English).c_str(), stdout);
  } else {
    std::fputs("usage: generate_page html|css|contract|manifest-de|manifest-en\n", stderr);
    return 2;
  }
  return 0;
}
