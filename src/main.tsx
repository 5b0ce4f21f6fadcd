import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';

import './styles.css';

import { App } from './workspace/App';
import { hideSplash, SPLASH_FALLBACK_MS } from './workspace/splash';

window.setTimeout(hideSplash, SPLASH_FALLBACK_MS);
const rootElement = document.getElementById('root');
if (rootElement) {
  createRoot(rootElement).render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
}
