// Put before the program's own script: what the view asks of the browser
// that C++ cannot say in a line. The events go to the program; those that
// came while it loaded (index.html keeps them) are handed over in order.
Module['attach'] = function () {
  // The program may be there before the last of the page's windows are.
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', Module['attach']);
    return;
  }
  var page = Module;
  function key(e) {
    return e.key && e.key.length === 1 ? e.key.toUpperCase() : (e.key || '');
  }
  document.addEventListener('click', function (e) { page['click'](e); });
  document.addEventListener('keydown', function (e) { page['key'](e, key(e)); });
  // A dialog's close event does not bubble.
  document.addEventListener('close', function (e) { page['closed'](e); }, true);
  var early = window['mirvetaEarly'] || [];
  window['mirvetaEarly'] = null;
  early.forEach(function (e) {
    if (e.type === 'click') page['click'](e);
    else page['key'](e, key(e));
  });
  document.documentElement.setAttribute('data-ready', '');
  // The offline worker once the page works, not while it starts.
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
};

// What a screen reader hears: the region is emptied first, so that the same
// words said again are heard again.
Module['say'] = function (text) {
  var region = document.getElementById('announcer');
  region.textContent = '';
  clearTimeout(Module['sayLater']);
  Module['sayLater'] = setTimeout(function () { region.textContent = text; }, 50);
};

// A program that cannot start (no WebAssembly, a file that did not come)
// leaves the page saying so.
Module['onAbort'] = function () {
  if (window['mirvetaProblem']) window['mirvetaProblem']();
};
