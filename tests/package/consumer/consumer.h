// The consumer's resource ids, shared by its resource script and its code.
#ifndef CONSUMER_H
#define CONSUMER_H

#define ID_GREETING_TEXT 101
#define ID_FRUIT_TEXT 102
#define ID_GREETING 111
#define ID_FRUIT 112
#define ID_SETTINGS 113

#endif
