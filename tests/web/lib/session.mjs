// One Chromium and one page server for a test file: node:test's before and
// after hooks start and stop them, and each case opens a page of its own.
import { after, before, test } from 'node:test';
import { keepShot, launchBrowser, openApp, serve } from './harness.mjs';

export function appDir() {
  const dir = process.env.ORBELUNE_WEB_DIR;
  if (!dir) throw new Error('ORBELUNE_WEB_DIR (the folder of unitcircle-web.html) is not set');
  return dir;
}

export function session({ dir = appDir(), browserOptions } = {}) {
  const s = { browser: null, server: null, pages: [] };
  before(async () => {
    s.server = await serve(dir);
    s.browser = await launchBrowser(browserOptions);
  });
  after(async () => {
    if (s.browser) await s.browser.close();
    if (s.server) s.server.close();
  });
  // A page of the page server, or of another (options.server).
  s.open = async ({ server, ...options } = {}) => openApp(s.browser, server || s.server, options);
  // A case: its page's screenshot is kept when it fails, its page errors
  // fail it, and its page is closed at its end.
  s.test = (name, options, body) => {
    if (typeof options === 'function') [options, body] = [{}, options];
    test(name, { timeout: options.timeout ?? 120000, todo: options.todo }, async () => {
      let page = null;
      const open = async (o) => {
        page = await s.open({ ...options.page, ...o });
        return page;
      };
      try {
        await body(open);
        if (page && page.errors.length) throw new Error(`errors on the page:\n  ${page.errors.join('\n  ')}`);
      } catch (err) {
        if (page) await keepShot(page, `${name}-failure`);
        throw err;
      } finally {
        if (page) await page.close().catch(() => {});
      }
    });
  };
  return s;
}
