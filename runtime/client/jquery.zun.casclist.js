/* Placeholder for the cascading list plug-in: the real client script is installed with the form runtime. */
