// Qt reads the visitor's languages from the browser's navigator, which
// node (before 21) has not: a Russian one, as the program's visitors have.
if (typeof globalThis.navigator === 'undefined')
    globalThis.navigator = { language: 'ru-RU', languages: ['ru-RU'], userAgent: 'node' };
