// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <QStringView>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <algorithm>
#include <limits>
#include <optional>

#include "calculation.h"
#include "form1_layout.h"
#include "form_actions.h"
#include "push_buttons.h"
#include "screen_reader.h"
#include "single_line_edit.h"
#include "text.h"

namespace skarnel {
namespace {

// "MS Sans Serif" at 11 pixels. Where it is missing, Liberation Sans (or
// Arial, which it matches metric for metric) keeps the captions close to their
// designed widths, so none runs under the field beside it.
QFont designFont() {
  const layout::Window& design = layout::kForm1Window;
  QFont font;
  font.setFamilies({QString::fromLatin1(design.fontFamily.data(), static_cast<qsizetype>(design.fontFamily.size())),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(design.fontPixels);
  return font;
}

QFont fontFor(const QFont& windowFont, layout::Font looks) {
  QFont font = windowFont;
  if (looks.pixels != 0) font.setPixelSize(looks.pixels);
  font.setBold(looks.bold);
  return font;
}

// The window's check boxes toggle wherever they are clicked, not only on the
// square and the text. Their caption starts a small gap after the square, as
// designed: each class box is as wide as its caption needs with that gap, and
// the wider gap of some styles would cut the "m/s" off.
class DesignCheckBox final : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  [[nodiscard]] bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

  void paintEvent(QPaintEvent* /*event*/) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton square = option;
    square.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, square);
    QStyleOptionButton caption = option;
    caption.rect.setLeft(square.rect.right() + 1 + kCaptionGap);
    painter.drawControl(QStyle::CE_CheckBoxLabel, caption);
    if (option.state.testFlag(QStyle::State_HasFocus)) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = fontMetrics()
                       .boundingRect(caption.rect, Qt::AlignLeft | Qt::AlignVCenter, option.text)
                       .adjusted(-1, 0, 1, 0)
                       .intersected(rect());
      painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
  }

 private:
  static constexpr int kCaptionGap = 4;
};

// A label takes the size of its caption. Where the caption uses runs of
// blanks to set its parts over the blocks below it (the two bold headings),
// it keeps its designed width instead: the fallback font sets bold text
// narrower than the design font, which would leave each part short of its
// block. The letters move apart evenly until the caption spans that width.
void placeLabel(QLabel* label, const layout::Control& row, QFont font, bool ownFont) {
  QFontMetrics metrics(font);
  int width = metrics.horizontalAdvance(label->text());
  if (width < row.width && label->text().contains(QStringLiteral("  "))) {
    const auto characters = static_cast<qreal>(label->text().size());
    font.setLetterSpacing(QFont::AbsoluteSpacing, (row.width - width) / characters);
    metrics = QFontMetrics(font);
    width = metrics.horizontalAdvance(label->text());
    ownFont = true;
  }
  if (ownFont) label->setFont(font);
  label->setGeometry(row.left, row.top, width, metrics.height());
}

// The separators are group boxes 9 pixels wide or high. Their caption would
// start beyond those 9 pixels and is never drawn; the frame starts half a
// line down, where it runs beside a caption.
class SeparatorBox final : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    option.text.clear();
    option.subControls = QStyle::SC_GroupBoxFrame;
    option.rect.setTop(fontMetrics().height() / 2 - 1);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
  }
};

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

char32_t decimalSeparatorFrom(const QString& decimalPoint) {
  return text::decimalSeparatorFrom(decimalPoint.toStdU16String());
}

TForm1::TForm1(ErrorDisplay& errors, QWidget* parent)
    : TForm1(errors, Language::German, UnitSystem::Metric, Chemistry::NiCdNiMH, parent) {}

TForm1::TForm1(ErrorDisplay& errors, Language language, UnitSystem units, Chemistry pack, QWidget* parent)
    : QWidget(parent) {
  giveRolesForScreenReaders();
  const layout::Window& design = layout::kForm1Window;
  setObjectName(QStringLiteral("Form1"));
  // The window's font first, so every control inherits it as it is created.
  setFont(designFont());
  move(design.left, design.top);
  resize(design.clientWidth, design.clientHeight);
  scheme_ = colours::schemeFor(palette());
  createControls();
  linkLabelsToFields(*this);
  // A subclass is not built yet: the system's own locale counts here.
  FormatSettings settings;
  settings.decimalSeparator = decimalSeparatorFrom(TForm1::systemLocale().decimalPoint());
  useSeparator(settings.decimalSeparator);
  controller_ = std::make_unique<FormController>(*this, errors, settings, language, units, pack);
  connectHandlers();
  controller_->created();
}

TForm1::~TForm1() = default;

void TForm1::createControls() {
  const QFont windowFont = font();

  for (const layout::Control& row : layout::kForm1) {
    const QString caption = QStringView(row.caption).toString();
    const QFont rowFont = fontFor(windowFont, row.font);
    const bool ownFont = rowFont != windowFont;
    const auto rowSlot = static_cast<std::size_t>(&row - layout::kForm1.data());
    QWidget* widget = nullptr;
    switch (row.kind) {
      case layout::TLabel: {
        auto* label = new QLabel(caption, this);
        label->setTextFormat(Qt::PlainText);
        if (row.colour == layout::clBlue) headings_.push_back(label);
        placeLabel(label, row, rowFont, ownFont);
        label->setObjectName(QLatin1String(row.name.data(), static_cast<qsizetype>(row.name.size())));
        rows_[rowSlot] = label;
        continue;
      }
      case layout::TEdit: {
        auto* edit = new SingleLineEdit(this);
        // The fields hold text of any length.
        edit->setMaxLength(std::numeric_limits<int>::max());
        edits_[static_cast<std::size_t>(index(layout::editOf(row)))] = edit;
        widget = edit;
        break;
      }
      case layout::TButton: {
        // A class button comes after its class box and shows the box's tick.
        const Button b = layout::buttonOf(row);
        const std::optional<CheckBox> classBox = classBoxOf(b);
        QPushButton* button = classBox ? new ClassButton(control(*classBox), this) : new PushButton(caption, this);
        // Enter in a field must not press any button.
        button->setAutoDefault(false);
        buttons_[static_cast<std::size_t>(index(b))] = button;
        widget = button;
        break;
      }
      case layout::TCheckBox: {
        auto* box = new DesignCheckBox(caption, this);
        // An opaque box, like its design, over whatever lies beneath, in the
        // window's own background (a check box would take the button's).
        if (row.colour == layout::clBtnFace) {
          box->setBackgroundRole(QPalette::Window);
          box->setAutoFillBackground(true);
        }
        boxes_[static_cast<std::size_t>(index(layout::checkBoxOf(row)))] = box;
        widget = box;
        break;
      }
      case layout::TGroupBox:
        widget = new SeparatorBox(caption, this);
        break;
    }
    widget->setObjectName(QLatin1String(row.name.data(), static_cast<qsizetype>(row.name.size())));
    widget->setGeometry(row.left, row.top, row.width, row.height);
    if (ownFont) widget->setFont(rowFont);
    rows_[rowSlot] = widget;
  }
  applyColours();
}

// The headings, the class captions and the result fields take their colours
// from the window's palette: the designed ones on a light desktop, readable
// shades of them on a dark one. Runs again whenever the palette changes.
void TForm1::applyColours() {
  scheme_ = colours::schemeFor(palette());
  QPalette headingPalette;  // only the text colour set, the rest inherited
  headingPalette.setColor(QPalette::WindowText, scheme_.heading);
  for (QLabel* heading : headings_) heading->setPalette(headingPalette);

  // The result fields show the background of tooltips (clInfoBk).
  QPalette resultPalette;
  resultPalette.setColor(QPalette::Base, scheme_.resultBase);
  for (const layout::Control& row : layout::kForm1) {
    if (row.colour == layout::clInfoBk) {
      control(layout::editOf(row))->setPalette(resultPalette);
    }
  }

  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    paintCaption(i, controller_ ? controller_->captionColour(checkBoxAt(static_cast<int>(i))) : Colour::WindowText);
  }
}

void TForm1::paintCaption(std::size_t slot, Colour colour) {
  if (colour == Colour::WindowText) {
    // The window's own text colour, following it if it changes.
    boxes_[slot]->setPalette(QPalette());
    return;
  }
  QPalette boxPalette;  // only the text colour set, the rest inherited
  boxPalette.setColor(QPalette::WindowText,
                      colour == Colour::Red ? scheme_.selectedClass : scheme_.otherClass);
  boxes_[slot]->setPalette(boxPalette);
}

// Each control reports to the controller. A text or tick the controller
// itself puts on a control comes back here as a change too; it is no news to
// the controller, which already holds it, so only what differs is reported.
void TForm1::connectHandlers() {
  for (int i = 0; i < kButtonCount; ++i) {
    connect(buttons_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, &TForm1::ButtonClick);
  }
  for (int i = 0; i < kEditCount; ++i) {
    const Edit e = editAt(i);
    connect(control(e), &QLineEdit::textChanged, this, [this, e](const QString& text) {
      const std::string typed = text.toStdString();
      if (typed != controller_->text(e)) controller_->typed(e, typed);
    });
  }
  for (int i = 0; i < kCheckBoxCount; ++i) {
    const CheckBox b = checkBoxAt(i);
    connect(control(b), &QCheckBox::toggled, this, [this, b](bool checked) {
      if (checked != controller_->checked(b)) controller_->ticked(b, checked);
    });
  }
}

void TForm1::ButtonClick() {
  auto* const found = std::find(buttons_.begin(), buttons_.end(), sender());
  if (found == buttons_.end()) return;
  controller_->press(buttonAt(static_cast<int>(found - buttons_.begin())));
}

QLocale TForm1::systemLocale() const { return QLocale::system(); }

void TForm1::useSeparator(char32_t separator) {
  for (QLineEdit* edit : edits_) static_cast<SingleLineEdit*>(edit)->setDecimalSeparator(separator);
}

void TForm1::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::ActivationChange:
      // The controller selects "sehr gut" the first time only.
      if (isActiveWindow()) controller_->activated();
      break;
    case QEvent::LocaleChange:
      // Figures already in the fields are rewritten with the new separator.
    {
      const char32_t separator = decimalSeparatorFrom(systemLocale().decimalPoint());
      useSeparator(separator);
      controller_->separatorChanged(separator);
      break;
    }
    case QEvent::PaletteChange:
    case QEvent::ThemeChange:
      scheme_ = colours::schemeFor(palette());
      applyColours();
      break;
    default:
      break;
  }
  QWidget::changeEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window manager activates a new window; a bare X server never does. Ask,
  // so the program starts with the same class selected everywhere.
  if (!controller_->wasActivated()) activateWindow();
}

QLineEdit* TForm1::control(Edit e) const { return edits_[static_cast<std::size_t>(index(e))]; }
QCheckBox* TForm1::control(CheckBox b) const { return boxes_[static_cast<std::size_t>(index(b))]; }
QPushButton* TForm1::control(Button b) const { return buttons_[static_cast<std::size_t>(index(b))]; }

void TForm1::setText(Edit e, std::string_view text) {
  QLineEdit* field = control(e);
  field->setText(fromUtf8(text));
  // A text the program writes is shown from its first character, where the
  // digits that matter are: Qt would leave the cursor after the last one and
  // scroll a long result to its tail.
  field->setCursorPosition(0);
}

void TForm1::setEnabled(Edit e, bool enabled) { control(e)->setEnabled(enabled); }
void TForm1::setVisible(Edit e, bool visible) { control(e)->setVisible(visible); }
void TForm1::setChecked(CheckBox b, bool checked) { control(b)->setChecked(checked); }

void TForm1::setCaptionColour(CheckBox b, Colour c) { paintCaption(static_cast<std::size_t>(index(b)), c); }

QWidget* TForm1::widgetOf(const layout::Control& row) const {
  return rows_[static_cast<std::size_t>(&row - layout::kForm1.data())];
}

// A raised "2" follows its unit's caption as drawn (layout::kSuperscripts).
void TForm1::placeSuperscript(const layout::Control& unit) {
  for (const layout::Superscript& superscript : layout::kSuperscripts) {
    if (superscript.unit != unit.name) continue;
    const QFontMetrics metrics(fontFor(font(), unit.font));
    const auto* shown = static_cast<QLabel*>(widgetOf(unit));
    const layout::Control& raised = layout::row(superscript.raised);
    QWidget* label = widgetOf(raised);
    label->move(layout::superscriptLeft(raised.left, metrics.horizontalAdvance(shown->text()),
                                        metrics.horizontalAdvance(QStringView(unit.caption).toString())),
                label->y());
  }
}

void TForm1::setCaption(const layout::Control& row, std::string_view caption) {
  const QString text = fromUtf8(caption);
  QWidget* widget = widgetOf(row);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->text() == text) return;
    label->setText(text);
    const QFont rowFont = fontFor(font(), row.font);
    placeLabel(label, row, rowFont, rowFont != font());
    placeSuperscript(row);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    // A class button shows its box's tick, never a caption.
    if (!caption.empty() || !button->text().isEmpty()) button->setText(text);
  } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    box->setTitle(text);
  }
}

void TForm1::setAccessibleName(const layout::Control& row, std::string_view name, std::string_view description) {
  QWidget* widget = widgetOf(row);
  widget->setAccessibleName(fromUtf8(name));
  widget->setAccessibleDescription(fromUtf8(description));
}

void TForm1::setToolTip(const layout::Control& row, std::string_view tip) { widgetOf(row)->setToolTip(fromUtf8(tip)); }

void TForm1::setWindowTitle(std::string_view title) {
  // Inside a frame with a menu bar, the frame is the window that carries it.
  QWidget::setWindowTitle(fromUtf8(title));
  if (window() != this) window()->setWindowTitle(fromUtf8(title));
}

void TForm1::setChoices(const menu::Choices& choices) { emit choicesChanged(choices); }

}  // namespace skarnel
