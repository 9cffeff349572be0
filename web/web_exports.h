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

// key is KeyboardEvent.key as UTF-8. web_key_down and web_key_up answer 1
// when the page must keep the browser from acting on the key.
int web_key_down(const char *key, int numpad_enter, int ctrl, int shift, int alt, int meta);
int web_key_up(const char *key, int ctrl, int shift, int alt);
void web_key_char(int code_point);
// kind 0 move, 1 press, 2 release; button 0 left (pen tip, finger), else other.
void web_pointer(int kind, double x, double y, int button);
void web_wheel(int up);
void web_focus(int in);

}  // extern "C"

#endif
