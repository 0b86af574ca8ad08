// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of Form1: it forwards what the user does to the controller
// in the WebAssembly module and applies what the module says changed, state
// and words, to the page. Every rule of the calculator runs in the module;
// nothing here decides what a field holds or says. The calls into the module
// are declared, with their arguments and results, in web/module.cpp; after
// each event the page takes the module's list of what changed and applies
// exactly that, reading nothing else back.
//
// Every id, class, data- attribute, key of a change list and kind of row the
// page and the module share comes from skarnelContract, which the page
// generator writes before this script (web/page_contract.h): none is
// written here.
'use strict';
(() => {
  const {id: ids, suffix, cls, data, key, kind} = skarnelContract;
  // Where the user's choices of language and units are kept, as the text
  // the module writes ("language=en\nunits=imperial\n").
  const kStoredChoices = 'skarnel.choices';
  const byId = (id) => document.getElementById(id);
  const dataAttribute = (name) => 'data-' + name.replace(/[A-Z]/gu, (c) => '-' + c.toLowerCase());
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
    // The controls by their names in the layout, numbered as the module
    // numbers them (from 1).
    const named = (names) => [null, ...names.map(byId)];
    const edits = named(skarnelContract.fields);
    const shown = edits.map((edit) => edit && edit.nextElementSibling);
    const boxes = named(skarnelContract.boxes);
    const buttons = named(skarnelContract.buttons);
    const kEdits = edits.length - 1;
    const kBoxes = boxes.length - 1;
    const kButtons = buttons.length - 1;
    // The class buttons over each box.
    const classButtons = (box) => document.querySelectorAll('[' + dataAttribute(data.box) + '="' +
        boxes.indexOf(box) + '"]');
    // The class boxes, each with the button that selects its class.
    const classes = Array.from(document.querySelectorAll('[' + dataAttribute(data.box) + ']'),
                               (button) => ({box: boxes[Number(button.dataset[data.box])], button}));
    const dialog = byId(ids.errorBox);
    const announcement = byId(ids.announcement);
    let focusBeforeError = null;
    const wide = window.matchMedia('(min-width: ' + skarnelContract.wideFrom + 'px)');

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
      edit.classList.toggle(cls.fitted, out !== '');
    };
    const fitAll = () => {
      for (let i = 1; i <= kEdits; ++i) fit(i);
      placeRaised();
    };
    // A raised "2" (data-follows names its unit) moves by how much wider or
    // narrower its unit's shown caption draws than the designed one, so it
    // stays right after "ft" or "oz/ft" as after "dm". On a phone it follows
    // its unit in the line of text anyway.
    const raised = Array.from(document.querySelectorAll('[' + dataAttribute(data.follows) + ']'));
    const placeRaised = () => {
      for (const label of raised) {
        const unit = byId(label.dataset[data.follows]);
        const style = getComputedStyle(unit);
        measure.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
        const shift = measure.measureText(unit.textContent).width - measure.measureText(label.dataset[data.designed]).width;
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
      byId(ids.errorMessage).textContent = message;
      dialog.showModal();
      byId(ids.errorOk).focus();
    };
    byId(ids.errorOk).addEventListener('click', () => dialog.close());
    dialog.addEventListener('close', () => {
      if (focusBeforeError && focusBeforeError.isConnected) focusBeforeError.focus();
      focusBeforeError = null;
    });

    // What the module says changed, onto the page: the controls' state and
    // words, the title, the language of the document and the menu's marks.
    // Only what differs is written: the page as drawn from its HTML already
    // holds the form as it opens, and stays as it is laid out.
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
    // The guide's page in the window's language, told with the language.
    let guidePage = byId(ids.aboutGuide).getAttribute('href');
    // The choices to store, told with the language.
    let storedChoices = '';
    // The guide's section of each control, by its id ('': the guide's top).
    const {sections} = skarnelContract;
    const legends = document.querySelectorAll('#' + ids.form + ' .' + cls.section + ' > legend');
    // One row's words, as its kind shows them.
    // True if it had any.
    const word = (element, row) => {
      const has = (k) => row[k] !== undefined;
      if (![key.caption, key.name, key.description, key.tip, key.inGroup].some(has)) return false;
      switch (skarnelContract.rows[row[key.id]]) {
        case kind.field:
          if (has(key.inGroup)) {
            // A result is named without the results' heading, which names
            // their group: said once, not with every result.
            setAttribute(element, 'aria-label', row[key.inGroup]);
            const phone = document.querySelector('label.' + cls.phone + '[for="' + element.id + '"]');
            if (phone) setText(phone, row[key.inGroup]);
            if (element.dataset[data.said] !== undefined) element.dataset[data.said] = row[key.inGroup];
          }
          if (has(key.description)) {
            const more = byId(element.id + suffix.description);
            if (more) setText(more, row[key.description]);
          }
          break;
        case kind.box:
          if (has(key.name) && row[key.name] !== '') setAttribute(element, 'aria-label', row[key.name]);
          if (has(key.caption)) setText(byId(element.id + suffix.caption), row[key.caption]);
          break;
        case kind.classButton:
          if (has(key.name)) setAttribute(element, 'aria-label', row[key.name]);
          if (has(key.tip)) setAttribute(element, 'title', row[key.tip]);
          break;
        case kind.modeButton:
          if (has(key.tip)) setAttribute(element, 'title', row[key.tip]);
          if (has(key.name)) setText(element.querySelector('.' + cls.caption), row[key.name]);
          break;
        case kind.button:
          if (has(key.caption)) setText(element, row[key.caption]);
          break;
        case kind.spreadLabel:
        case kind.label:
          if (!has(key.caption)) break;
          if (element.firstElementChild) {
            setParts(element, row[key.caption]);
          } else {
            setText(element, row[key.caption]);
          }
          if (element.id === skarnelContract.legendsRow) {
            parts(row[key.caption]).forEach((part, k) => {
              if (legends[k]) setText(legends[k], part);
            });
          }
          break;
        default:
          break;
      }
      return true;
    };
    // One row's state.
    const state = (element, row) => {
      const has = (k) => row[k] !== undefined;
      if (has(key.text) && element.value !== row[key.text]) {
        element.value = row[key.text];
        // A written text is shown from its first character, where the
        // digits that matter are.
        element.setSelectionRange(0, 0);
        element.scrollLeft = 0;
      }
      if (has(key.enabled)) element.disabled = !row[key.enabled];
      if (has(key.visible)) element.hidden = !row[key.visible];
      if (has(key.checked)) {
        element.checked = row[key.checked];
        for (const button of classButtons(element)) button.classList.toggle(cls.ticked, row[key.checked]);
      }
      if (has(key.selected)) {
        byId(element.id + suffix.caption).classList.toggle(cls.selected, row[key.selected]);
        // The selected class is said as the current one of its group.
        if (row[key.selected]) {
          setAttribute(element, 'aria-current', 'true');
        } else {
          element.removeAttribute('aria-current');
        }
      }
      if (has(key.pressed)) setAttribute(element, 'aria-pressed', row[key.pressed] ? 'true' : 'false');
    };
    // The module's changes since the last event applied; true if they had
    // an error to show.
    const apply = () => {
      const changes = JSON.parse(take(m._skarnel_changes()));
      if (changes[key.language] !== undefined) {
        const language = changes[key.language];
        setAttribute(document.documentElement, 'lang', language);
        setAttribute(byId(ids.manifest), 'href', 'manifest-' + language + '.webmanifest');
        for (const element of document.querySelectorAll('[data-' + language + ']')) {
          setText(element, element.dataset[language]);
        }
        const title = changes[key.title];
        if (document.title !== title) document.title = title;
        setText(document.querySelector('#' + ids.form + ' > h1'), title);
        guidePage = changes[key.guide];
        storedChoices = changes[key.choices];
        byId(ids.aboutGuide).href = guidePage + '#' + skarnelContract.sections[''];
        const choices = changes[key.choices].split('\n');
        for (const radio of document.querySelectorAll('#' + ids.bar + ' input[type=radio]')) {
          radio.checked = choices.includes(radio.value);
        }
      }
      if (changes[key.heading] !== undefined) announcement.dataset[data.heading] = changes[key.heading];
      let worded = false;
      const refit = [];
      for (const row of changes[key.rows]) {
        const element = byId(row[key.id]);
        if (!element) continue;
        state(element, row);
        worded = word(element, row) || worded;
        if (row[key.text] !== undefined || row[key.visible] !== undefined) refit.push(edits.indexOf(element));
      }
      // New words move the raised digits and may change the fonts a text is
      // measured in: every field is fitted again; otherwise only those
      // whose text or visibility changed.
      if (worded) {
        fitted.length = 0;
        fitAll();
      } else {
        for (const i of refit) fit(i);
      }
      const error = changes[key.error];
      if (error !== undefined) showError(error);
      return error !== undefined;
    };

    // After "rechnen" a screen reader says the results, politely, where the
    // focus stays on the button: moving it into a result would open a
    // phone's keyboard and take the next press of "rechnen" away. A repeated
    // run changes the text a little, so that it is said again.
    //   "Ergebnis: Spannung unter Last, Volt: 7,98; Eingangsleistung, Watt: 159,6; …"
    let said = '';
    const announce = () => {
      const results = Array.from(document.querySelectorAll('input[' + dataAttribute(data.said) + ']'))
          .filter((e) => e.value !== '' && !e.hidden)
          .map((e) => e.dataset[data.said] + ': ' + e.value);
      const text = announcement.dataset[data.heading] + ' ' + results.join('; ');
      said = said === text ? text + '\u00a0' : text;
      announcement.textContent = said;
    };

    for (let i = 1; i <= kEdits; ++i) {
      const edit = edits[i];
      edit.addEventListener('input', () => {
        const text = edit.value;
        whenReady(() => {
          // Done later, in order, once the module is ready: the field shows
          // the text of this step while the steps after it run, as the
          // controller holds it, so that a change list naming the field
          // ("löschen") is written over what the controller has.
          if (edit.value !== text) edit.value = text;
          m._skarnel_set_text(i, put(text));
          apply();
        });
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
          apply();
        });
      });
    }
    for (let i = 1; i <= kButtons; ++i) {
      buttons[i].addEventListener('click', () => whenReady(() => {
        m._skarnel_click(i);
        if (!apply() && buttons[i].id === skarnelContract.computes) announce();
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
      byId(box.id + suffix.caption).addEventListener('click', (event) => {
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
      for (const c of document.querySelectorAll('#' + ids.bar + ' input, #' + ids.bar + ' button')) {
        if (wide.matches) {
          c.tabIndex = 1;
        } else {
          c.removeAttribute('tabindex');
        }
      }
      for (const c of document.querySelectorAll('[' + dataAttribute(data.tab) + ']')) {
        if (wide.matches) {
          c.tabIndex = Number(c.dataset[data.tab]) + 2;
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
      apply();
    });

    // The menu. A choice goes to the controller, which converts and words
    // the window; what it then holds is stored, and only that.
    for (const radio of document.querySelectorAll('#' + ids.bar + ' input[type=radio]')) {
      radio.addEventListener('change', () => {
        if (!radio.checked) return;
        whenReady(() => choose(radio));
      });
    }
    const choose = (radio) => {
      m._skarnel_choose(put(radio.value));
      apply();
      followGuide();
      try {
        localStorage.setItem(kStoredChoices, storedChoices);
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
      const page = guidePage;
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
      if (id.endsWith(suffix.caption)) id = id.slice(0, -suffix.caption.length);
      showGuide(sections[id] || sections[''], true);
    };
    // An open guide follows a change of the language at once, at the same
    // section.
    const followGuide = () => {
      if (!guide || guide.closed) return;
      try {
        if (guide.location.pathname.endsWith('/' + guidePage)) return;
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
    byId(ids.openGuide).addEventListener('click', () => whenReady(() => openGuide(null)));
    document.addEventListener('keydown', (event) => {
      if (event.key !== 'F1' || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
      event.preventDefault();
      const focused = document.activeElement;
      const control = focused && focused !== document.body && focused.closest('#' + ids.form) ? focused : null;
      whenReady(() => openGuide(control));
    });
    const about = byId(ids.aboutBox);
    byId(ids.openAbout).addEventListener('click', () => {
      about.showModal();
      byId(ids.aboutOk).focus();
    });
    byId(ids.aboutOk).addEventListener('click', () => about.close());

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
      apply();
      document.documentElement.dataset[data.ready] = '1';
    };

    // The service worker is registered once the page is ready and loaded:
    // its installation fetches and stores every file of the site, work that
    // on a first visit would otherwise compete with the module's
    // compilation and start for the network and the processor.
    const keepOffline = () => {
      if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
    };

    arrange();
    module.then((ready) => {
      m = ready;
      start();
      if (document.readyState === 'complete') {
        keepOffline();
      } else {
        window.addEventListener('load', keepOffline, {once: true});
      }
    });
  }
})();
