// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of Form1: it forwards what the user does to the form held
// in the WebAssembly module and mirrors the form's state back into the page.
// Every rule of the calculator runs in the module; nothing here decides
// what a field holds.
'use strict';
(() => {
  const kEdits = 20;
  const kBoxes = 8;
  const kButtons = 11;
  const byId = (id) => document.getElementById(id);
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  createSkarnel().then((m) => {
    // Texts go in and out through the module's buffer, as UTF-8 with their
    // length, so that any character, a NUL included, arrives as typed.
    const put = (text) => {
      const bytes = encoder.encode(text);
      const at = m._skarnel_buffer(bytes.length);
      m.HEAPU8.set(bytes, at);
      return bytes.length;
    };
    const take = (at) => decoder.decode(m.HEAPU8.subarray(at, at + m._skarnel_length()));

    const edits = [];
    for (let i = 1; i <= kEdits; ++i) edits[i] = byId('Edit' + i);
    const boxes = [];
    for (let i = 1; i <= kBoxes; ++i) boxes[i] = byId('CheckBox' + i);
    const dialog = byId('errorBox');
    let focusBeforeError = null;

    // The decimal separator of the browser's language; the module decides
    // what to make of it.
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

    // The form's state into the page.
    const mirror = () => {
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
      for (let i = 1; i <= kBoxes; ++i) {
        const state = m._skarnel_box_state(i);
        const ticked = (state & 1) !== 0;
        boxes[i].checked = ticked;
        byId('CheckBox' + i + '-caption').classList.toggle('selected', state >> 1 === 1);
        for (const button of document.querySelectorAll('button[data-box="' + i + '"]')) {
          button.classList.toggle('ticked', ticked);
        }
      }
      const error = take(m._skarnel_take_error());
      if (error !== '') showError(error);
    };

    for (let i = 1; i <= kEdits; ++i) {
      const edit = edits[i];
      edit.addEventListener('input', () => m._skarnel_set_text(i, put(edit.value)));
      // A paste or a drop keeps the first line of its text, as the window's
      // fields do.
      const insertFirstLine = (event, text) => {
        event.preventDefault();
        const bytes = encoder.encode(text);
        const line = decoder.decode(bytes.subarray(0, m._skarnel_first_line(put(text))));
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
        m._skarnel_set_checked(i, boxes[i].checked ? 1 : 0);
        mirror();
      });
    }
    for (let i = 1; i <= kButtons; ++i) {
      byId('Button' + i).addEventListener('click', () => {
        m._skarnel_click(i);
        mirror();
      });
    }

    // On the wide screen the keyboard goes through the controls in the
    // window's tab order; on a phone, where the controls stand in one column,
    // in the order they are read.
    const wide = window.matchMedia('(min-width: 940px)');
    document.addEventListener('keydown', (event) => {
      if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey || !wide.matches || dialog.open) {
        return;
      }
      const order = Array.from(document.querySelectorAll('[data-tab]'))
          .filter((c) => !c.disabled && c.getClientRects().length > 0)
          .sort((a, b) => a.dataset.tab - b.dataset.tab);
      if (order.length === 0) return;
      const at = order.indexOf(document.activeElement);
      const step = event.shiftKey ? -1 : 1;
      const next = at < 0 ? (event.shiftKey ? order.length - 1 : 0) : (at + step + order.length) % order.length;
      event.preventDefault();
      order[next].focus();
    });

    window.addEventListener('languagechange', readSeparator);
    readSeparator();
    m._skarnel_start();
    mirror();
    document.documentElement.dataset.ready = '1';
  });

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    });
  }
})();
