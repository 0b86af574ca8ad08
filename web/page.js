// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of Form1: it forwards what the user does to the controller
// in the WebAssembly module and mirrors its state and words back into the
// page. Every rule of the calculator runs in the module; nothing here decides
// what a field holds or says. The calls into the module are declared, with
// their arguments and results, in web/module.cpp.
'use strict';
(() => {
  // Where the user's choices of language and units are kept, as the text
  // the module writes ("language=en\nunits=imperial\n").
  const kStoredChoices = 'skarnel.choices';
  // What skarnel_row_words hands over.
  const kRowName = 0;
  const kCaption = 1;
  const kSpoken = 2;
  const kDescription = 3;
  const kToolTip = 4;
  const kSection = 5;
  const kInGroup = 6;
  const byId = (id) => document.getElementById(id);
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  // The page is drawn from its own HTML, the form as it opens, and can be
  // read and typed into before the module is ready. What the user does
  // before that waits here, in order, and runs once the module has started;
  // the fields keep what is typed into them meanwhile.
  let m = null;
  const pending = [];
  const whenReady = (action) => {
    if (m) {
      action();
    } else {
      pending.push(action);
    }
  };
  // The module is asked for at once: it compiles while the page is drawn.
  const module = createSkarnel();

  {
    // Texts go in and out through the module's buffer, as UTF-8 with their
    // length, so that any character, a NUL included, arrives as typed.
    const put = (text) => {
      const bytes = encoder.encode(text);
      const at = m._skarnel_buffer(bytes.length);
      m.HEAPU8.set(bytes, at);
      return bytes.length;
    };
    const take = (at) => decoder.decode(m.HEAPU8.subarray(at, at + m._skarnel_length()));
    // The controls by their names in the layout, as the page has them.
    const named = (prefix) => {
      const out = [];
      for (let i = 1; byId(prefix + i); ++i) out[i] = byId(prefix + i);
      return out;
    };
    const edits = named('Edit');
    const shown = edits.map((edit) => edit.nextElementSibling);
    const boxes = named('CheckBox');
    const buttons = named('Button');
    const kEdits = edits.length - 1;
    const kBoxes = boxes.length - 1;
    const kButtons = buttons.length - 1;
    // The class boxes, each with the button that selects its class.
    const classes = Array.from(document.querySelectorAll('button[data-box]'),
                               (button) => ({box: boxes[Number(button.dataset.box)], button}));
    const dialog = byId('errorBox');
    const announcement = byId('announcement');
    let focusBeforeError = null;
    const wide = window.matchMedia('(min-width: 940px)');

    // A field's text where it does not fit: drawn smaller, down to the
    // smallest text size of the window's design, and below that rounded to
    // the digits that fit at that size (the module's rule: "39,41",
    // "2,26E-16"), so that a figure is never read as another. Shown over the
    // field while it is not being edited; the field itself keeps the whole
    // text.
    const measure = document.createElement('canvas').getContext('2d');
    const least = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--least-font')) || 1;
    const fitted = [];
    const fit = (i) => {
      const edit = edits[i];
      const text = edit.value;
      if (text === '' && shown[i].textContent === '') return;
      const style = getComputedStyle(edit);
      const room = edit.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      const size = parseFloat(style.fontSize);
      const key = text + '\n' + room + '\n' + style.font;
      if (fitted[i] === key) return;
      fitted[i] = key;
      const width = (t, px) => {
        measure.font = `${style.fontStyle} ${style.fontWeight} ${px}px ${style.fontFamily}`;
        return measure.measureText(t).width;
      };
      let out = '';
      let px = size;
      const whole = width(text, size);
      if (text !== '' && room > 0 && whole > room) {
        px = Math.floor(size * room / whole * 4) / 4;
        const smallest = size * least;
        if (px >= smallest && width(text, px) <= room) {
          out = text;
        } else {
          px = smallest;
          m.fitsField = (t) => width(t, px) <= room;
          out = take(m._skarnel_fitting_text(put(text)));
        }
      }
      shown[i].textContent = out;
      shown[i].style.fontSize = out === '' ? '' : px + 'px';
      edit.classList.toggle('fitted', out !== '');
    };
    const fitAll = () => {
      for (let i = 1; i <= kEdits; ++i) fit(i);
      placeRaised();
    };
    // A raised "2" (data-follows names its unit) moves by how much wider or
    // narrower its unit's shown caption draws than the designed one, so it
    // stays right after "ft" or "oz/ft" as after "dm". On a phone it follows
    // its unit in the line of text anyway.
    const raised = Array.from(document.querySelectorAll('[data-follows]'));
    const placeRaised = () => {
      for (const label of raised) {
        const unit = byId(label.dataset.follows);
        const style = getComputedStyle(unit);
        measure.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
        const shift = measure.measureText(unit.textContent).width - measure.measureText(label.dataset.designed).width;
        const transform = wide.matches && shift !== 0 ? `translateX(${shift}px)` : '';
        if (label.style.transform !== transform) label.style.transform = transform;
      }
    };

    // The decimal separator of the browser's language; the module decides
    // what to make of it, and rewrites the figures in the fields with it.
    const readSeparator = () => {
      const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      const decimal = parts.find((p) => p.type === 'decimal');
      m._skarnel_set_separator(put(decimal ? decimal.value : ''));
    };

    const showError = (message) => {
      focusBeforeError = document.activeElement;
      byId('errorMessage').textContent = message;
      dialog.showModal();
      byId('errorOk').focus();
    };
    byId('errorOk').addEventListener('click', () => dialog.close());
    dialog.addEventListener('close', () => {
      if (focusBeforeError && focusBeforeError.isConnected) focusBeforeError.focus();
      focusBeforeError = null;
    });

    // The words of the window, as the controller last said them, onto the
    // controls: captions, the names and descriptions a screen reader says,
    // tool tips, the title, the language of the document and the menu's
    // marks. Read again only when they changed.
    const sections = {};
    // Only what differs is written: the page as drawn from its HTML already
    // holds the words the form opens with, and stays as it is laid out.
    const setText = (element, text) => {
      if (element.textContent !== text) element.textContent = text;
    };
    const setAttribute = (element, name, value) => {
      if (element.getAttribute(name) !== value) element.setAttribute(name, value);
    };
    const parts = (caption) => caption.trim().split(/ {2,}/u);
    const setParts = (element, caption) => {
      const wanted = parts(caption);
      const now = Array.from(element.children, (child) => child.textContent);
      if (element.children.length === element.childNodes.length && now.length === wanted.length &&
          now.every((part, k) => part === wanted[k])) {
        return;
      }
      element.replaceChildren(...wanted.map((part) => {
        const span = document.createElement('span');
        span.textContent = part;
        return span;
      }));
    };
    const sayWords = () => {
      if (m._skarnel_words_changed() === 0) return;
      const language = take(m._skarnel_language_tag());
      setAttribute(document.documentElement, 'lang', language);
      setAttribute(byId('manifest'), 'href', 'manifest-' + language + '.webmanifest');
      for (const element of document.querySelectorAll('[data-' + language + ']')) {
        setText(element, element.dataset[language]);
      }
      const title = take(m._skarnel_title());
      if (document.title !== title) document.title = title;
      setText(document.querySelector('#Form1 > h1'), title);
      const guidePage = take(m._skarnel_guide_page());
      byId('aboutGuide').href = guidePage + '#top';
      const kRows = m._skarnel_row_count();
      const rows = [];
      for (let r = 0; r < kRows; ++r) {
        const word = (what) => take(m._skarnel_row_words(r, what));
        rows.push({id: word(kRowName), caption: word(kCaption), spoken: word(kSpoken),
                   description: word(kDescription), tip: word(kToolTip), inGroup: word(kInGroup)});
        sections[rows[r].id] = word(kSection);
      }
      sections[''] = take(m._skarnel_row_words(-1, kSection));
      const heading = rows.find((row) => row.id === announcement.dataset.headingRow);
      announcement.dataset.heading = heading.spoken || heading.caption;
      for (const {id, caption, spoken, description, tip, inGroup} of rows) {
        const element = byId(id);
        if (!element) continue;
        if (element.matches('input[type=text]')) {
          // A result is named without the results' heading, which names
          // their group: said once, not with every result.
          setAttribute(element, 'aria-label', inGroup);
          const phone = document.querySelector('label.phone[for="' + id + '"]');
          if (phone) setText(phone, inGroup);
          const more = byId(id + '-description');
          if (more) setText(more, description);
          if (element.dataset.said !== undefined) element.dataset.said = inGroup;
        } else if (element.matches('input[type=checkbox]')) {
          if (spoken !== '') setAttribute(element, 'aria-label', spoken);
          setText(byId(id + '-caption'), caption);
        } else if (element.matches('button.class')) {
          setAttribute(element, 'aria-label', spoken);
          setAttribute(element, 'title', tip);
        } else if (element.matches('button.mode')) {
          setAttribute(element, 'title', tip);
          setText(element.querySelector('.caption'), spoken);
        } else if (element.matches('button')) {
          setText(element, caption);
        } else if (!element.matches('hr')) {
          if (element.classList.contains('spread') || element.firstElementChild) {
            setParts(element, caption);
          } else {
            setText(element, caption);
          }
          if (id === byId('Form1').dataset.legends) {
            const legends = document.querySelectorAll('#Form1 .section > legend');
            parts(caption).forEach((part, k) => {
              if (legends[k]) setText(legends[k], part);
            });
          }
        }
      }
      const choices = take(m._skarnel_choices());
      for (const radio of document.querySelectorAll('#bar input[type=radio]')) {
        radio.checked = choices.split('\n').includes(radio.value);
      }
      fitted.length = 0;
      placeRaised();
    };

    // The form's state into the page; true if it had an error to show.
    const mirror = () => {
      sayWords();
      for (let i = 1; i <= kEdits; ++i) {
        const edit = edits[i];
        const text = take(m._skarnel_text(i));
        if (edit.value !== text) {
          edit.value = text;
          // A written text is shown from its first character, where the
          // digits that matter are.
          edit.setSelectionRange(0, 0);
          edit.scrollLeft = 0;
        }
        const flags = m._skarnel_field_flags(i);
        edit.disabled = (flags & 1) === 0;
        edit.hidden = (flags & 2) === 0;
      }
      fitAll();
      for (let i = 1; i <= kBoxes; ++i) {
        const state = m._skarnel_box_state(i);
        const ticked = (state & 1) !== 0;
        const selected = (state & 2) !== 0;
        boxes[i].checked = ticked;
        byId('CheckBox' + i + '-caption').classList.toggle('selected', selected);
        // The selected class is said as the current one of its group.
        if (selected) {
          setAttribute(boxes[i], 'aria-current', 'true');
        } else {
          boxes[i].removeAttribute('aria-current');
        }
        for (const button of document.querySelectorAll('button[data-box="' + i + '"]')) {
          button.classList.toggle('ticked', ticked);
        }
      }
      for (let i = 1; i <= kButtons; ++i) {
        const pressed = m._skarnel_pressed(i);
        if (pressed >= 0) setAttribute(buttons[i], 'aria-pressed', pressed === 1 ? 'true' : 'false');
      }
      const error = take(m._skarnel_take_error());
      if (error !== '') showError(error);
      return error !== '';
    };

    // After "rechnen" a screen reader says the results, politely, where the
    // focus stays on the button: moving it into a result would open a
    // phone's keyboard and take the next press of "rechnen" away. A repeated
    // run changes the text a little, so that it is said again.
    //   "Ergebnis: Spannung unter Last, Volt: 7,98; Eingangsleistung, Watt: 159,6; …"
    let said = '';
    const announce = () => {
      const results = Array.from(document.querySelectorAll('input[data-said]'))
          .filter((e) => e.value !== '' && !e.hidden)
          .map((e) => e.dataset.said + ': ' + e.value);
      const text = announcement.dataset.heading + ' ' + results.join('; ');
      said = said === text ? text + '\u00a0' : text;
      announcement.textContent = said;
    };

    for (let i = 1; i <= kEdits; ++i) {
      const edit = edits[i];
      edit.addEventListener('input', () => {
        const text = edit.value;
        whenReady(() => m._skarnel_set_text(i, put(text)));
      });
      // Left, a field shows its text from the first character again.
      edit.addEventListener('blur', () => {
        edit.scrollLeft = 0;
        fit(i);
      });
      // A paste or a drop keeps the first line of its text, as the window's
      // fields do.
      // One that comes before the module is ready goes in then, where the
      // field's caret is by that time.
      const firstLine = (text) => decoder.decode(encoder.encode(text).subarray(0, m._skarnel_first_line(put(text))));
      const insertFirstLine = (event, text) => {
        event.preventDefault();
        if (!m) {
          pending.push(() => {
            edit.setRangeText(firstLine(text), edit.selectionStart, edit.selectionEnd, 'end');
            m._skarnel_set_text(i, put(edit.value));
          });
          return;
        }
        const line = firstLine(text);
        edit.focus();
        if (!document.execCommand('insertText', false, line)) {
          edit.setRangeText(line, edit.selectionStart, edit.selectionEnd, 'end');
          m._skarnel_set_text(i, put(edit.value));
        }
      };
      edit.addEventListener('paste', (event) => {
        insertFirstLine(event, event.clipboardData ? event.clipboardData.getData('text/plain') : '');
      });
      edit.addEventListener('drop', (event) => {
        if (event.dataTransfer) insertFirstLine(event, event.dataTransfer.getData('text/plain'));
      });
    }
    for (let i = 1; i <= kBoxes; ++i) {
      boxes[i].addEventListener('change', () => {
        const checked = boxes[i].checked;
        whenReady(() => {
          m._skarnel_set_checked(i, checked ? 1 : 0);
          mirror();
        });
      });
    }
    for (let i = 1; i <= kButtons; ++i) {
      buttons[i].addEventListener('click', () => whenReady(() => {
        m._skarnel_click(i);
        if (!mirror() && i === 1) announce();
      }));
    }

    // On a phone a class is chosen where the finger goes, on its caption as
    // on its button; its box only shows the state. On the wide screen a
    // caption ticks its box by hand, as the window's do.
    for (const {box, button} of classes) {
      box.addEventListener('click', (event) => {
        if (wide.matches) return;
        event.preventDefault();
        // The box takes its old state back once this click is over: the
        // class is selected after that.
        setTimeout(() => button.click());
      });
      byId(box.id + '-caption').addEventListener('click', (event) => {
        if (wide.matches) return;
        event.preventDefault();
        button.click();
      });
    }

    // On the wide screen the keyboard goes through the controls in the
    // window's tab order, and from the last on out of the page, as from any
    // page; on a phone, where the controls stand in one column, in the order
    // they are read, with one stop per class: its button.
    const arrange = () => {
      // The menu above the window comes first.
      for (const c of document.querySelectorAll('#bar input, #bar button')) {
        if (wide.matches) {
          c.tabIndex = 1;
        } else {
          c.removeAttribute('tabindex');
        }
      }
      for (const c of document.querySelectorAll('[data-tab]')) {
        if (wide.matches) {
          c.tabIndex = Number(c.dataset.tab) + 2;
        } else {
          c.removeAttribute('tabindex');
        }
      }
      if (!wide.matches) {
        for (const {box} of classes) box.tabIndex = -1;
      }
      fitAll();
    };
    wide.addEventListener('change', arrange);
    window.addEventListener('resize', fitAll);

    window.addEventListener('languagechange', () => {
      if (!m) return;  // the start reads it
      readSeparator();
      mirror();
    });

    // The menu. A choice goes to the controller, which converts and words
    // the window; what it then holds is stored, and only that.
    for (const radio of document.querySelectorAll('#bar input[type=radio]')) {
      radio.addEventListener('change', () => {
        if (!radio.checked) return;
        whenReady(() => choose(radio));
      });
    }
    const choose = (radio) => {
      m._skarnel_choose(put(radio.value));
      mirror();
      followGuide();
      try {
        localStorage.setItem(kStoredChoices, take(m._skarnel_choices()));
      } catch (e) {
        // A browser that keeps nothing: the choice holds for this visit.
      }
    };
    // The guide opens in a window of its own, one for all of F1, and the
    // page keeps hold of it: the guide is a page of this site without any
    // script, so that the page can scroll it and turn it to the other
    // language when the window's language changes.
    let guide = null;
    let guideAnchor = '';
    // The section shown as F1 means it: the row with its section's heading
    // above it, or its table's header (help::scrollTopFor decides).
    const reveal = (view, anchor) => {
      const d = view.document;
      const target = d.getElementById(anchor);
      if (!target || anchor === sections['']) {
        view.scrollTo(0, 0);
        return;
      }
      // Whole pixels, rounded outwards: the heading's first pixel row stays in view.
      const top = (element) => Math.floor(element.getBoundingClientRect().top + view.scrollY);
      const row = target.closest('tr, h1, h2, h3, h4, h5, h6, p, li') || target;
      const table = target.closest('table');
      const header = table ? table.querySelector('tr') : null;
      const before = Array.from(d.querySelectorAll('h1, h2, h3, h4, h5, h6')).filter((h) =>
        h === row || (h.compareDocumentPosition(row) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0);
      const heading = before.length > 0 ? before[before.length - 1] : null;
      const bottom = Math.ceil(row.getBoundingClientRect().bottom + view.scrollY);
      view.scrollTo(0, m._skarnel_guide_scroll(heading ? top(heading) : -1, header ? top(header) : -1, top(row),
          bottom, view.innerHeight));
    };
    // Once the guide's window holds the page at the anchor, loaded.
    const revealWhenThere = (view, page, anchor, tries = 100) => {
      let there = false;
      try {
        there = view.location.pathname.endsWith('/' + page) && view.location.hash === '#' + anchor &&
            view.document.readyState === 'complete';
      } catch (e) {
        return;  // no longer the guide: the reader went elsewhere
      }
      if (there) {
        reveal(view, anchor);
      } else if (tries > 0 && !view.closed) {
        setTimeout(() => revealWhenThere(view, page, anchor, tries - 1), 50);
      }
    };
    const showGuide = (anchor, focus) => {
      const page = take(m._skarnel_guide_page());
      guideAnchor = anchor;
      const address = page + '#' + anchor;
      if (guide && !guide.closed && !focus) {
        guide.location.replace(address);
      } else {
        guide = window.open(address, 'skarnel-guide');
        if (guide) guide.focus();
      }
      // Looked at after the browser's own move to the anchor, which the
      // same anchor again (F1 twice on a field) also makes.
      if (guide) setTimeout(() => revealWhenThere(guide, page, anchor), 100);
    };
    // The guide in the window's language, at the section of the control
    // that has the focus (its label, box or button alike), else at the top.
    const openGuide = (control) => {
      let id = control && control.id ? control.id : '';
      if (id.endsWith('-caption')) id = id.slice(0, -'-caption'.length);
      showGuide(sections[id] || sections[''], true);
    };
    // An open guide follows a change of the language at once, at the same
    // section.
    const followGuide = () => {
      if (!guide || guide.closed) return;
      try {
        if (guide.location.pathname.endsWith('/' + take(m._skarnel_guide_page()))) return;
      } catch (e) {
        return;
      }
      let anchor = guideAnchor;
      try {
        anchor = decodeURIComponent(guide.location.hash.slice(1)) || guideAnchor;
      } catch (e) {
        // the anchor F1 opened
      }
      showGuide(anchor, false);
    };
    byId('openGuide').addEventListener('click', () => whenReady(() => openGuide(null)));
    document.addEventListener('keydown', (event) => {
      if (event.key !== 'F1' || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
      event.preventDefault();
      const focused = document.activeElement;
      const control = focused && focused !== document.body && focused.closest('#Form1') ? focused : null;
      whenReady(() => openGuide(control));
    });
    const about = byId('aboutBox');
    byId('openAbout').addEventListener('click', () => {
      about.showModal();
      byId('aboutOk').focus();
    });
    byId('aboutOk').addEventListener('click', () => about.close());

    // The module's start: the form opens in the stored or the user's
    // language; then what the user did before it was ready, in order. A text
    // typed or a box ticked before this script ran came with no event: the
    // fields and boxes say it themselves.
    const start = () => {
      readSeparator();
      let stored = '';
      try {
        stored = localStorage.getItem(kStoredChoices) || '';
      } catch (e) {
        // Nothing stored can be read: the user's languages decide.
      }
      const storedBytes = encoder.encode(stored).length;
      m._skarnel_start(storedBytes, put(stored + (navigator.languages || [navigator.language]).join('\n')));
      for (let i = 1; i <= kEdits; ++i) {
        if (edits[i].value !== edits[i].defaultValue) m._skarnel_set_text(i, put(edits[i].value));
      }
      for (let i = 1; i <= kBoxes; ++i) {
        if (boxes[i].checked !== boxes[i].defaultChecked) m._skarnel_set_checked(i, boxes[i].checked ? 1 : 0);
      }
      for (const action of pending.splice(0)) action();
      mirror();
      document.documentElement.dataset.ready = '1';
    };

    arrange();
    module.then((ready) => {
      m = ready;
      start();
    });
  }

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    });
  }
})();
