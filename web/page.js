// The page's program: the view and the tests' engine as WebAssembly
// (put into the page as base64 by assemble.cmake), and what they ask of
// the document, imported by the view as "page" (web/dom.cpp). The two
// names between @ signs are web/contract.h's, written in by assemble.cmake.
// It runs as soon as the parser reaches it, at the end of the page: the
// events go to the program from then on, and those that came while it
// loaded (index.html keeps them) are handed over in order.
(function () {
  'use strict';

  var memory, bytes;
  var decoder = new TextDecoder();
  var encoder = new TextEncoder();
  // The event being handled, and the element it came through that the view
  // asked for; the element whose focus is to be given back.
  var event = null;
  var target = null;
  var kept = null;
  var sayLater = 0;

  // The program's memory as bytes, viewed anew once it has grown.
  function heap() {
    if (bytes.buffer !== memory.buffer) bytes = new Uint8Array(memory.buffer);
    return bytes;
  }

  // A text from the program: where it starts and how many bytes it has.
  function text(at, size) {
    return decoder.decode(heap().subarray(at, at + size));
  }

  // A text for the program, written into the room it gives: its size in
  // bytes, or, when it does not fit, a size that would hold it.
  function give(s, out, room) {
    var done = encoder.encodeInto(s, heap().subarray(out, out + room));
    return done.read === s.length ? done.written : 3 * s.length;
  }

  function element(id, size) {
    return document.getElementById(text(id, size));
  }

  // The elements in a list that match a selector: a menu's items.
  function items(list, size, selector, selectorSize) {
    var e = element(list, size);
    return e ? e.querySelectorAll(text(selector, selectorSize)) : [];
  }

  // One function for each thing the view asks of the document, by the
  // name web/dom.cpp imports it by; every id, selector and name is the
  // view's (web/contract.h).
  var page = {
    exists: function (id, size) {
      return element(id, size) ? 1 : 0;
    },
    // The windows the page does not start with come as the text of a
    // script element each (web/prerender.cpp), made when first opened.
    make: function (id, size, markup, markupSize, before, beforeSize) {
      if (element(id, size)) return 0;
      element(before, beforeSize).insertAdjacentHTML('beforebegin', element(markup, markupSize).textContent);
      return 1;
    },
    text: function (id, size, out, room) {
      var e = element(id, size);
      return give(e ? e.textContent : '', out, room);
    },
    setText: function (id, size, value, valueSize) {
      var e = element(id, size);
      var s = text(value, valueSize);
      if (e && e.textContent !== s) e.textContent = s;
    },
    hidden: function (id, size) {
      var e = element(id, size);
      return e && e.hidden ? 1 : 0;
    },
    setHidden: function (id, size, on) {
      var e = element(id, size);
      if (e) e.hidden = !!on;
    },
    disabled: function (id, size) {
      var e = element(id, size);
      return e && e.disabled ? 1 : 0;
    },
    setDisabled: function (id, size, on) {
      var e = element(id, size);
      if (e) e.disabled = !!on;
    },
    setClass: function (id, size, name, nameSize, on) {
      var e = element(id, size);
      if (e) e.classList.toggle(text(name, nameSize), !!on);
    },
    attribute: function (id, size, name, nameSize, out, room) {
      var e = element(id, size);
      return give((e && e.getAttribute(text(name, nameSize))) || '', out, room);
    },
    setAttribute: function (id, size, name, nameSize, value, valueSize) {
      var e = element(id, size);
      if (e) e.setAttribute(text(name, nameSize), text(value, valueSize));
    },
    focus: function (id, size) {
      var e = element(id, size);
      if (e) e.focus();
    },
    focusStill: function (id, size) {
      var e = element(id, size);
      if (e) e.focus({ preventScroll: true });
    },
    reveal: function (first, firstSize, last, lastSize) {
      var top = element(first, firstSize);
      var bottom = element(last, lastSize);
      if (!top || !bottom) return;
      var from = top.getBoundingClientRect().top;
      var to = bottom.getBoundingClientRect().bottom;
      var height = document.documentElement.clientHeight;
      if (from < 0 || to > height) top.scrollIntoView({ block: 'start', inline: 'nearest' });
    },
    setTitle: function (value, size) {
      document.title = text(value, size);
    },
    pushHistory: function (state, size) {
      history.pushState(text(state, size), '');
    },
    replaceHistory: function (state, size) {
      history.replaceState(text(state, size), '');
    },
    historyState: function (out, room) {
      var s = history.state;
      return give(typeof s === 'string' ? s : '', out, room);
    },
    prefersStill: function () {
      return matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
    },
    isOpen: function (id, size) {
      var e = element(id, size);
      return e && e.open ? 1 : 0;
    },
    showModal: function (id, size) {
      var e = element(id, size);
      if (e) e.showModal();
    },
    close: function (id, size) {
      var e = element(id, size);
      if (e) e.close();
    },
    // What a screen reader hears: the live region is emptied first, so
    // that the same words said again are heard again.
    say: function (id, size, value, valueSize) {
      var region = element(id, size);
      var s = text(value, valueSize);
      region.textContent = '';
      clearTimeout(sayLater);
      sayLater = setTimeout(function () { region.textContent = s; }, 50);
    },
    focusedId: function (out, room) {
      var f = document.activeElement;
      return give(f ? f.id : '', out, room);
    },
    focusedWithin: function (selector, size, out, room) {
      var f = document.activeElement;
      var e = f && f.closest(text(selector, size));
      return give(e ? e.id : '', out, room);
    },
    focusedMatches: function (selector, size) {
      var f = document.activeElement;
      return f && f.matches(text(selector, size)) ? 1 : 0;
    },
    keepFocused: function () {
      kept = document.activeElement;
    },
    keep: function (id, size) {
      kept = element(id, size);
    },
    kept: function () {
      return kept ? 1 : 0;
    },
    focusKept: function () {
      var e = kept;
      kept = null;
      if (!e || !e.isConnected || e === document.body) return 0;
      e.focus();
      return 1;
    },
    itemCount: function (list, size, selector, selectorSize) {
      return items(list, size, selector, selectorSize).length;
    },
    focusedItem: function (list, size, selector, selectorSize) {
      return Array.prototype.indexOf.call(items(list, size, selector, selectorSize), document.activeElement);
    },
    focusItem: function (list, size, selector, selectorSize, index) {
      var item = items(list, size, selector, selectorSize)[index];
      if (item) item.focus();
    },
    pressItem: function (list, size, selector, selectorSize, index) {
      var item = items(list, size, selector, selectorSize)[index];
      if (item) item.click();
    },
    itemLetter: function (list, size, selector, selectorSize, index, part, partSize, out, room) {
      var item = items(list, size, selector, selectorSize)[index];
      var e = item && item.querySelector(text(part, partSize));
      return give(e ? e.textContent.toUpperCase() : '', out, room);
    },
    // The event being handled: the element it came through that matches
    // a selector, which the target functions read.
    findTarget: function (selector, size) {
      target = event.target.closest ? event.target.closest(text(selector, size)) : null;
      return target ? 1 : 0;
    },
    targetId: function (out, room) {
      return give((target && target.id) || '', out, room);
    },
    targetAttribute: function (name, size, out, room) {
      return give((target && target.getAttribute(text(name, size))) || '', out, room);
    },
    eventKey: function (out, room) {
      var k = event.key || '';
      return give(k.length === 1 ? k.toUpperCase() : k, out, room);
    },
    eventModified: function () {
      return event.ctrlKey || event.altKey || event.metaKey ? 1 : 0;
    },
    eventAltOnly: function () {
      return event.altKey && !event.ctrlKey && !event.metaKey ? 1 : 0;
    },
    eventByKey: function () {
      return event.detail === 0 ? 1 : 0;
    },
    eventTargetId: function (out, room) {
      return give(event.target.id || '', out, room);
    },
    preventDefault: function () {
      event.preventDefault();
    }
  };

  // A program that cannot go on (it aborted) leaves the page saying so.
  function stopped() {
    if (window['mirvetaProblem']) window['mirvetaProblem']();
    throw new Error('the program stopped');
  }

  var wasm = document.getElementById('@id.programWasm@').textContent;
  var code = Uint8Array['fromBase64'] ? Uint8Array['fromBase64'](wasm)
    : Uint8Array.from(atob(wasm), function (c) { return c.charCodeAt(0); });
  var program = new WebAssembly.Instance(new WebAssembly.Module(code), {
    page: page,
    env: { emscripten_notify_memory_growth: function () {} }, // heap() sees the growth
    wasi_snapshot_preview1: { proc_exit: stopped }
  }).exports;
  memory = program['memory'];
  bytes = new Uint8Array(memory.buffer);
  program['_initialize']();

  // The program reads the event it is handed through the event functions.
  // One event may come inside another (a key that presses a menu item
  // clicks it): the outer one is the program's again once the inner is done.
  function pass(handle) {
    return function (e) {
      var outer = event;
      var outerTarget = target;
      event = e;
      try {
        handle();
      } finally {
        event = outer;
        target = outerTarget;
      }
    };
  }
  var click = pass(program['click']);
  var key = pass(program['key']);
  document.addEventListener('click', click);
  document.addEventListener('keydown', key);
  // A dialog's close event does not bubble.
  document.addEventListener('close', pass(program['closed']), true);
  // Back and Forward show what the entry kept; a reload shows it at once.
  addEventListener('popstate', pass(program['wentTo']));
  program['started']();
  var early = window['mirvetaEarly'] || [];
  window['mirvetaEarly'] = null;
  early.forEach(function (e) {
    if (e.type === 'click') click(e);
    else key(e);
  });
  // Where the page's style could not apply, its words on why it cannot
  // start are no longer true.
  document.getElementById('@id.problem@').hidden = true;
  document.documentElement.setAttribute('@attribute.ready@', '');
  // The offline worker once the page is whole, not while it starts: its
  // registration alone takes the phone several milliseconds. The program
  // runs inline, so always before the load event.
  addEventListener('load', function () {
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
  });
})();
