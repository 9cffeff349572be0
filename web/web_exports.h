// What the page's JavaScript library calls in the web layer: the animation
// frame, resizes, timeouts, input events and the shutdown once the program
// agreed to end. Exported from the program by name.
#ifndef ORBELUNE_WEB_EXPORTS_H
#define ORBELUNE_WEB_EXPORTS_H

extern "C" {

void web_frame(void);
void web_resize(void);
void web_shutdown(void);
void web_timer_fire(int id);

// key is KeyboardEvent.key as UTF-8. web_key_down answers what the page
// does with the key (below); web_key_up answers 1 when the page must keep
// the browser from acting on it.
enum {
  WEB_KEY_DEFAULT = 0,  // the browser acts on it; its character event follows
  WEB_KEY_PREVENT = 1,  // the program's alone: the browser must not act on it
  WEB_KEY_BROWSER = 2,  // the browser's: its character events are not the program's
};
int web_key_down(const char *key, int numpad_enter, int ctrl, int shift, int alt, int meta, int altgr);
int web_key_up(const char *key, int ctrl, int shift, int alt);
void web_key_char(int code_point);
void web_key_reset(void);
// kind 0 move, 1 press, 2 release; button 0 left (pen tip, finger), else other.
void web_pointer(int kind, double x, double y, int button);
// deltaY of a wheel event in its deltaMode (0 pixels, 1 lines, 2 pages).
void web_wheel(double delta, int mode);
void web_focus(int in);

}  // extern "C"

#endif
